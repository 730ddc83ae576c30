#pragma once

#include <cstddef>
#include <system_error>

/// Where the import file's bytes go: a file, or memory in tests.
class CByteSink
{
public:
    virtual ~CByteSink() = default;

    /// Writes all `size` bytes; gives why it failed, or an empty error when every byte went.
    virtual std::error_code Write(const char* data, std::size_t size) = 0;
};

#pragma once

#include <cstddef>

/// Where the import file's bytes go: a file, or memory in tests.
class CByteSink
{
public:
    virtual ~CByteSink() = default;

    /// Writes all `size` bytes and gives true; on failure gives false and stores the system's
    /// error number in `errorNumber` (0 when the system gave none).
    virtual bool Write(const char* data, std::size_t size, int& errorNumber) = 0;
};

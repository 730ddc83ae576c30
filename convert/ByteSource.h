#pragma once

#include <cstddef>
#include <system_error>

/// What one read from a byte source gave.
struct SourceRead
{
    std::size_t count = 0; ///< bytes stored; 0 at the end of the data or on failure
    std::error_code error; ///< why the read failed; empty when it did not
};

/// Where a report's raw bytes come from: a file, or memory in tests.
class CByteSource
{
public:
    virtual ~CByteSource() = default;

    /// Stores up to `capacity` bytes (capacity > 0) at `buffer`.
    virtual SourceRead Read(char* buffer, std::size_t capacity) = 0;
};

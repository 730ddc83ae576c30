#pragma once

#include <cstddef>
#include <cstring>

/// The first byte `c` among the `size` bytes at `p`; null when there is none: memchr, where the
/// C runtime's is fast. The reader searches every byte of a report this way (for the line
/// feeds, a 0x1A, the NULs); the Windows runtime's memchr compares byte by byte, which made the
/// search the largest cost of a conversion there, so that build searches 32 bytes at a time
/// (16 where the processor has no AVX2).
#if defined(_WIN32)
const char* FindByte(const char* p, std::size_t size, char c) noexcept;
/// FindByte as it searches where the processor has no AVX2 (so that the tests see it too).
const char* FindByteWithoutAvx2(const char* p, std::size_t size, char c) noexcept;
#else
inline const char* FindByte(const char* p, std::size_t size, char c) noexcept
{
    return static_cast<const char*>(std::memchr(p, c, size));
}
#endif

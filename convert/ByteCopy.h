#pragma once

#include <cstddef>
#include <cstring>

/// Copies `count` bytes from `from` to `to` (which do not overlap), writing nothing outside
/// [to, to + count). Made for the short copies of the hot path (a report line, a name, a
/// number field): compilers expand a memcpy of unknown length into a string instruction with a
/// long start-up or a library call, either of which costs more than such a copy. Up to 256
/// bytes go in 16-byte steps, the last one overlapping; shorter ends take two overlapping 8-
/// or 4-byte moves.
inline void CopyBytes(char* to, const char* from, std::size_t count) noexcept
{
    if (count > 256)
    {
        std::memcpy(to, from, count);
    }
    else if (count >= 16)
    {
        for (std::size_t i = 0; i + 16 < count; i += 16)
            std::memcpy(to + i, from + i, 16);
        std::memcpy(to + count - 16, from + count - 16, 16);
    }
    else if (count >= 8)
    {
        std::memcpy(to, from, 8);
        std::memcpy(to + count - 8, from + count - 8, 8);
    }
    else if (count >= 4)
    {
        std::memcpy(to, from, 4);
        std::memcpy(to + count - 4, from + count - 4, 4);
    }
    else if (count > 0)
    {
        to[0] = from[0];
        to[count / 2] = from[count / 2];
        to[count - 1] = from[count - 1];
    }
}

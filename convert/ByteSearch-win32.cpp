// The byte search of the Windows build: 64 bytes compared per step, the tail 16 at a time and
// then byte by byte (see ByteSearch.h for why the runtime's memchr is not used there).
#include "convert/ByteSearch.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

const char* FindByte(const char* p, std::size_t size, char c) noexcept
{
    const char* const end = p + size;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(c);
    const auto matches = [&](const char* at) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), wanted);
    };
    while (end - p >= 64)
    {
        const __m128i m0 = matches(p);
        const __m128i m1 = matches(p + 16);
        const __m128i m2 = matches(p + 32);
        const __m128i m3 = matches(p + 48);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(m0, m1), _mm_or_si128(m2, m3))) != 0)
        {
            const std::uint64_t bits = static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m0))) |
                                       static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m1))) << 16 |
                                       static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m2))) << 32 |
                                       static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m3))) << 48;
            return p + std::countr_zero(bits);
        }
        p += 64;
    }
    while (end - p >= 16)
    {
        if (const auto bits = static_cast<unsigned>(_mm_movemask_epi8(matches(p))); bits != 0)
            return p + std::countr_zero(bits);
        p += 16;
    }
#endif
    for (; p < end; ++p)
    {
        if (*p == c)
            return p;
    }
    return nullptr;
}

// The byte search of the Windows build (see ByteSearch.h for why the runtime's memchr is not
// used there): 64 bytes compared per step, with AVX2 where the processor has it, else with
// SSE2; the tail 16 at a time and then byte by byte.
#include "convert/ByteSearch.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

namespace
{
#if defined(__SSE2__)
/// The first `c` in [p, end) at or after p, searching 16 bytes a step and then byte by byte.
const char* FindByteTail(const char* p, const char* end, char c) noexcept
{
    const __m128i wanted = _mm_set1_epi8(c);
    while (end - p >= 16)
    {
        const __m128i equal = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), wanted);
        if (const auto bits = static_cast<unsigned>(_mm_movemask_epi8(equal)); bits != 0)
            return p + std::countr_zero(bits);
        p += 16;
    }
    for (; p < end; ++p)
    {
        if (*p == c)
            return p;
    }
    return nullptr;
}

const char* FindByteSse2(const char* p, const char* end, char c) noexcept
{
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
    return FindByteTail(p, end, c);
}

__attribute__((target("avx2"))) const char* FindByteAvx2(const char* p, const char* end, char c) noexcept
{
    const __m256i wanted = _mm256_set1_epi8(c);
    const auto matches = [&](const char* at) __attribute__((target("avx2")))
    {
        return _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), wanted);
    };
    while (end - p >= 64)
    {
        const __m256i m0 = matches(p);
        const __m256i m1 = matches(p + 32);
        if (_mm256_movemask_epi8(_mm256_or_si256(m0, m1)) != 0)
        {
            const std::uint64_t bits = static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(m0))) |
                                       static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(m1)))
                                           << 32;
            return p + std::countr_zero(bits);
        }
        p += 64;
    }
    return FindByteTail(p, end, c);
}

/// Whether the processor (and the system, which must save the wide registers) has AVX2; asked
/// once, before main.
const bool kAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif
} // namespace

const char* FindByte(const char* p, std::size_t size, char c) noexcept
{
    const char* const end = p + size;
#if defined(__SSE2__)
    return kAvx2 ? FindByteAvx2(p, end, c) : FindByteSse2(p, end, c);
#else
    return FindByteWithoutAvx2(p, size, c);
#endif
}

const char* FindByteWithoutAvx2(const char* p, std::size_t size, char c) noexcept
{
    const char* const end = p + size;
#if defined(__SSE2__)
    return FindByteSse2(p, end, c);
#else
    for (; p < end; ++p)
    {
        if (*p == c)
            return p;
    }
    return nullptr;
#endif
}

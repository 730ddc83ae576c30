#pragma once

#include "convert/StringRules.h"

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

/// How many words (runs of bytes that are no whitespace) begin in [p, end) behind whitespace,
/// or at least `limit` of them: the count stops once it has reached `limit`, so that a question
/// of "at least so many" does not read the rest of a long row. A word that begins at p itself,
/// glued to what stands before it, does not count. The 32 bytes from any p must be readable
/// (the converter's line buffer has room behind it).
/// Rows mostly hold a few numbers behind their third: up to 32 bytes are looked at without a
/// branch that depends on the row's length. Inline: the observed conversion counts the words
/// behind every row's third number.
inline std::size_t CountWords(const char* p, const char* end, std::size_t limit = SIZE_MAX) noexcept
{
#if defined(__SSE2__)
    const auto spaceMask = [](const char* at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // Whitespace: the blank, or 0x09 to 0x0D (those minus 9 are at most 4, unsigned).
        const __m128i space =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
                         _mm_cmpeq_epi8(_mm_subs_epu8(_mm_sub_epi8(bytes, _mm_set1_epi8('\t')), _mm_set1_epi8(4)),
                                        _mm_setzero_si128()));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(space));
    };
    std::size_t words = 0;
    std::uint32_t carry = 1; // the byte before p is the number's last
    while (true)
    {
        const auto count = static_cast<std::size_t>(end - p);
        const std::size_t taken = count < 32 ? count : 32;
        const std::uint32_t inRange = static_cast<std::uint32_t>((std::uint64_t{1} << taken) - 1);
        // The second 16 bytes only where the row reaches them: most rows end in the first.
        const std::uint32_t space = count > 16 ? spaceMask(p) | spaceMask(p + 16) << 16 : spaceMask(p);
        const std::uint32_t text = ~space & inRange;
        // The word starts, one bit each. Rows have a few: clearing them one by one is quicker
        // than std::popcount, which the baseline x86-64 target makes a library call.
        for (std::uint32_t starts = text & ~((text << 1) | carry); starts != 0; starts &= starts - 1)
            ++words;
        // Asked after each 32 bytes, not after each word: rows mostly end within the first.
        if (count <= 32 || words >= limit) [[likely]]
            return words;
        carry = text >> 31;
        p += 32;
    }
#else
    std::size_t words = 0;
    bool bInWord = true;
    for (; p < end; ++p)
    {
        const bool bText = !IsWhitespace(*p);
        words += bText && !bInWord ? 1 : 0;
        if (words == limit)
            return words;
        bInWord = bText;
    }
    return words;
#endif
}

// The lines that open a dimension block: the statistics count and the "DIM " line with the
// dimension name and the feature name. (The "AX " column header after them carries nothing that
// is kept.)
#include "convert/DimensionHeader.h"

#include "convert/ByteCopy.h"
#include "convert/NumberScan.h"
#include "convert/ReportKeywords.h"
#include "convert/StringRules.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

std::int32_t ParseStatsCount(std::string_view line)
{
    const TextPos marker = Find(line, kStatsCountKeyword);
    if (marker < 0)
        return 0;
    // "STATS COUNT :%d": whitespace, then an optionally signed integer; none (or one outside the
    // 32-bit range) gives 0.
    const char* p = line.data() + marker + static_cast<TextPos>(kStatsCountKeyword.size());
    std::int32_t count = 0;
    if (!ScanInt32(p, line.data() + line.size(), count))
        return 0;
    return count;
}

namespace
{
/// The first `c` in [p, end), or `end`. The words of a "DIM " line are a few bytes long: a plain
/// loop finds their ends sooner than a library search starts.
const char* FindByte(const char* p, const char* end, char c) noexcept
{
    while (p < end && *p != c)
        ++p;
    return p;
}

const char* SkipWhitespace(const char* p, const char* end) noexcept
{
    while (p < end && IsWhitespace(*p))
        ++p;
    return p;
}
} // namespace

namespace
{
/// Where a DIM line's name and feature lie, as offsets into the line.
struct DimensionWords
{
    std::size_t nameBegin = 0;
    std::size_t nameSize = 0;
    std::size_t featureBegin = 0;
    std::size_t featureSize = 0;
};

/// The words of a line of any length, byte by byte.
DimensionWords FindDimensionWords(std::string_view line) noexcept
{
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    const char* const equals = FindByte(begin, end, '=');
    const bool bEquals = equals != end;
    DimensionWords words;
    // The name: after the word "DIM" (the marker without its blank), trimmed on the left, up to
    // the first "=" (empty without one). On a line of another start the first "=" may lie before
    // the name: the name's own is then looked for.
    constexpr std::size_t kDimWord = kDimensionKeyword.size() - 1;
    const char* const name = SkipWhitespace(begin + (line.size() < kDimWord ? line.size() : kDimWord), end);
    const char* const nameEnd = equals >= name ? equals : FindByte(name, end, '=');
    words.nameBegin = static_cast<std::size_t>(name - begin);
    words.nameSize = nameEnd != end ? static_cast<std::size_t>(nameEnd - name) : 0;
    // The feature: the fourth blank-separated word of the line after the first "=" (the whole
    // line without one), found only when a blank follows it. A missing blank drops nothing.
    const char* word = SkipWhitespace(bEquals ? equals + 1 : begin, end);
    for (int i = 0; i < 3; ++i)
    {
        const char* const blank = FindByte(word, end, ' ');
        if (blank != end)
            word = SkipWhitespace(blank + 1, end);
    }
    const char* const blank = FindByte(word, end, ' ');
    words.featureBegin = static_cast<std::size_t>(word - begin);
    words.featureSize = blank != end ? static_cast<std::size_t>(blank - word) : 0;
    return words;
}

#if defined(__SSE2__)
/// The same for a line of fewer than 64 bytes, from one bit per byte for "=", the blank and
/// whitespace: the steps above become a few bit operations. DIM lines are mostly that short.
/// `readable`: the bytes from line.data() that may be read.
DimensionWords FindShortDimensionWords(std::string_view line, std::size_t readable) noexcept
{
    // Only the 16-byte steps that the line reaches are looked at, read where the line lies when
    // they may be, else from a copy; the bytes behind the line are masked off below.
    const std::size_t steps = (line.size() + 15) / 16;
    alignas(16) char copy[64];
    const char* bytes = line.data();
    if (readable < steps * 16)
    {
        std::memset(copy, 0, sizeof copy);
        std::memcpy(copy, line.data(), line.size());
        bytes = copy;
    }
    std::uint64_t equalsBits = 0;
    std::uint64_t blankBits = 0;
    std::uint64_t spaceBits = 0;
    for (std::size_t i = 0; i < steps; ++i)
    {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
        const auto mask = [&](__m128i match) {
            return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(match))) << (16 * i);
        };
        const __m128i blank = _mm_cmpeq_epi8(chunk, _mm_set1_epi8(' '));
        equalsBits |= mask(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('=')));
        blankBits |= mask(blank);
        // 0x09 to 0x0D: those minus 9 are at most 4, unsigned.
        spaceBits |= mask(_mm_or_si128(
            blank, _mm_cmpeq_epi8(_mm_subs_epu8(_mm_sub_epi8(chunk, _mm_set1_epi8('\t')), _mm_set1_epi8(4)),
                                  _mm_setzero_si128())));
    }
    // A bit at the line's end in every mask (it has fewer than 64 bytes) stops each search
    // there: past the line nothing is whitespace, and "none found" is the end itself.
    const std::size_t size = line.size();
    const std::uint64_t atEnd = std::uint64_t{1} << size;
    const std::uint64_t inLine = atEnd - 1;
    equalsBits = (equalsBits & inLine) | atEnd;
    blankBits = (blankBits & inLine) | atEnd;
    const std::uint64_t textBits = (~spaceBits & inLine) | atEnd;
    // The first set bit at or after `from` (at most `size`), which is `size` for none.
    // The bits searched always hold the one at the end, so the count needs no test for none.
    const auto first = [](std::uint64_t bits, std::size_t from) -> std::size_t {
        return static_cast<std::size_t>(__builtin_ctzll(bits & (~std::uint64_t{0} << from)));
    };
    const auto skipSpace = [&](std::size_t from) { return first(textBits, from); };

    DimensionWords words;
    const std::size_t equals = first(equalsBits, 0);
    constexpr std::size_t kDimWord = kDimensionKeyword.size() - 1;
    words.nameBegin = skipSpace(size < kDimWord ? size : kDimWord);
    const std::size_t nameEnd = equals >= words.nameBegin ? equals : first(equalsBits, words.nameBegin);
    words.nameSize = nameEnd != size ? nameEnd - words.nameBegin : 0;
    std::size_t word = skipSpace(equals != size ? equals + 1 : 0);
    for (int i = 0; i < 3; ++i)
    {
        const std::size_t blank = first(blankBits, word);
        if (blank != size)
            word = skipSpace(blank + 1);
    }
    const std::size_t blank = first(blankBits, word);
    words.featureBegin = word;
    words.featureSize = blank != size ? blank - word : 0;
    return words;
}
#endif
} // namespace

namespace
{
/// `to` made the `count` bytes at `from` (which lie outside it). A block's names are a few
/// bytes, mostly as long as those of the block before: the string keeps its room, and the
/// bytes go in a short copy rather than through a general replace.
[[gnu::always_inline]] inline void AssignBytes(std::string& to, const char* from, std::size_t count)
{
    to.resize(count);
    CopyBytes(to.data(), from, count);
}
} // namespace

void ParseDimension(std::string_view line, ReportFields& fields, std::size_t readable)
{
#if defined(__SSE2__)
    const DimensionWords words = line.size() < 64 ? FindShortDimensionWords(line, readable) : FindDimensionWords(line);
#else
    (void)readable;
    const DimensionWords words = FindDimensionWords(line);
#endif
    AssignBytes(fields.m_strDimName, line.data() + words.nameBegin, words.nameSize);
    AssignBytes(fields.m_strFeatureName, line.data() + words.featureBegin, words.featureSize);
}

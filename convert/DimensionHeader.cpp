// The lines that open a dimension block: the statistics count and the "DIM " line with the
// dimension name and the feature name. (The "AX " column header after them carries nothing that
// is kept.)
#include "convert/DimensionHeader.h"

#include "convert/NumberScan.h"
#include "convert/ReportKeywords.h"
#include "convert/StringRules.h"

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

void ParseDimension(std::string_view line, ReportFields& fields)
{
    // The line begins with the marker "DIM " (the scanner steers only such lines here), so the
    // first "=" of the line, if any, mostly stands after the word "DIM" and its blank.
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    const char* const equals = FindByte(begin, end, '=');
    const bool bEquals = equals != end;

    // The name: after the word "DIM" (the marker without its blank), trimmed on the left, up to
    // the first "=" (empty without one).
    constexpr std::size_t kDimWord = kDimensionKeyword.size() - 1;
    const char* const name = SkipWhitespace(begin + (line.size() < kDimWord ? line.size() : kDimWord), end);
    // (On a line of another start the first "=" may lie before the name: the name's own is then
    // looked for.)
    const char* const nameEnd = equals >= name ? equals : FindByte(name, end, '=');
    fields.m_strDimName.assign(name, nameEnd != end ? static_cast<std::size_t>(nameEnd - name) : 0);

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
    fields.m_strFeatureName.assign(word, blank != end ? static_cast<std::size_t>(blank - word) : 0);
}

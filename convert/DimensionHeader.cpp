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

void ParseDimension(std::string_view line, ReportFields& fields)
{
    // The name: after the word "DIM" (the marker without its blank), trimmed on the left, up to
    // the first "=" (empty without one).
    constexpr auto kDimWord = static_cast<TextPos>(kDimensionKeyword.size() - 1);
    const std::string_view afterDim = TrimLeftView(MidView(line, kDimWord));
    fields.m_strDimName.assign(LeftView(afterDim, Find(afterDim, '=')));

    // The feature: the fourth blank-separated word of the line after the first "=" (the whole
    // line without one), found only when a blank follows it.
    // A missing blank drops nothing, as mid(find + 1) does with find giving -1.
    std::string_view words = TrimLeftView(MidView(line, Find(line, '=') + 1));
    for (int i = 0; i < 3; ++i)
    {
        const std::size_t blank = words.find(' ');
        if (blank != std::string_view::npos)
            words = TrimLeftView(words.substr(blank + 1));
    }
    const std::size_t end = words.find(' ');
    fields.m_strFeatureName.assign(end != std::string_view::npos ? words.substr(0, end) : std::string_view());
}

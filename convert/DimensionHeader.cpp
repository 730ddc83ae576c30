// The lines around a dimension block: the statistics count, the "DIM " line with the dimension
// name and the feature name, and the "AX " column header.
#include "NumberScan.h"
#include "ReportConverter.h"
#include "StringRules.h"

#include <string_view>

namespace
{

constexpr std::string_view kStatsCount = "STATS COUNT :";

// Position of the first byte `c` in `text`, or npos. The bytes searched on a "DIM " line are a
// few words long, where a plain loop beats a library search and its call.
inline std::size_t FindNear(std::string_view text, char c) noexcept
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == c)
            return i;
    return std::string_view::npos;
}

} // namespace

std::int32_t CReportConverter::ParseStatsCount(const std::string& line)
{
    const TextPos marker = Find(line, kStatsCount);
    if (marker < 0)
        return 0;
    // "STATS COUNT :%d": whitespace, then an optionally signed integer; none (or one outside the
    // 32-bit range) gives 0.
    const char* p = line.data() + marker + static_cast<TextPos>(kStatsCount.size());
    std::int32_t count = 0;
    if (!ScanInt32(p, line.data() + line.size(), count))
        return 0;
    return count;
}

std::int32_t CReportConverter::ParseDimension(const std::string& line)
{
    const std::string_view text = line;

    // The name: after "DIM", trimmed on the left, up to the first "=" (empty without one).
    const std::string_view afterDim = TrimLeftView(MidView(text, 3));
    const std::size_t nameEnd = FindNear(afterDim, '=');
    m_strDimName.assign(nameEnd != std::string_view::npos ? afterDim.substr(0, nameEnd) : std::string_view());

    // The feature: the fourth blank-separated word of the text after the first "=" (the whole
    // line without one), found only when a blank follows it.
    // A missing blank drops nothing, as mid(find + 1) does with find giving -1.
    const std::size_t equals = FindNear(text, '=');
    std::string_view words = TrimLeftView(equals != std::string_view::npos ? text.substr(equals + 1) : text);
    for (int i = 0; i < 3; ++i)
    {
        const std::size_t blank = FindNear(words, ' ');
        if (blank != std::string_view::npos)
            words = TrimLeftView(words.substr(blank + 1));
    }
    const std::size_t end = FindNear(words, ' ');
    m_strFeatureName.assign(end != std::string_view::npos ? words.substr(0, end) : std::string_view());
    return 0;
}

std::int32_t CReportConverter::OnAxisHeader(const std::string&)
{
    return 0;
}

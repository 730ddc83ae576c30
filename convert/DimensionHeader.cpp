// The lines around a dimension block: the statistics count, the "DIM " line with the dimension
// name and the feature name, and the "AX " column header.
#include "NumberScan.h"
#include "ReportConverter.h"
#include "StringRules.h"

#include <cstring>
#include <string_view>

namespace
{

constexpr std::string_view kStatsCount = "STATS COUNT :";

// Position of the first byte `c` in `text`, or npos.
inline std::size_t FindNear(std::string_view text, char c) noexcept
{
    if (text.empty())
        return std::string_view::npos;
    const void* found = std::memchr(text.data(), c, text.size());
    return found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
                            : std::string_view::npos;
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

std::int32_t CReportConverter::ParseDimension(std::string_view line)
{
    const std::string_view text = line;

    // The name: after "DIM", trimmed on the left, up to the first "=" (empty without one).
    // The first "=" of the line serves for both fields when it lies beyond "DIM", which is
    // where it lies on every real dimension line: whitespace is never "=", so it is then also
    // the first "=" after the trimmed "DIM".
    const std::size_t equals = FindNear(text, '=');
    const std::string_view afterDim = TrimLeftView(MidView(text, 3));
    const std::size_t nameBegin = text.size() - afterDim.size();
    std::size_t nameEnd = std::string_view::npos;
    if (equals != std::string_view::npos)
        nameEnd = equals >= 3 ? equals - nameBegin : FindNear(afterDim, '=');
    m_strDimName.assign(nameEnd != std::string_view::npos ? afterDim.substr(0, nameEnd) : std::string_view());

    // The feature: the fourth blank-separated word of the text after the first "=" (the whole
    // line without one), found only when a blank follows it. A missing blank drops nothing,
    // as mid(find + 1) does with find giving -1, so once one is missing none is found later
    // and the feature is empty.
    std::string_view words = TrimLeftView(equals != std::string_view::npos ? text.substr(equals + 1) : text);
    for (int i = 0; i < 3; ++i)
    {
        const std::size_t blank = FindNear(words, ' ');
        if (blank == std::string_view::npos)
        {
            m_strFeatureName.clear();
            return 0;
        }
        words = TrimLeftView(words.substr(blank + 1));
    }
    const std::size_t end = FindNear(words, ' ');
    m_strFeatureName.assign(end != std::string_view::npos ? words.substr(0, end) : std::string_view());
    return 0;
}

std::int32_t CReportConverter::OnAxisHeader(std::string_view)
{
    return 0;
}

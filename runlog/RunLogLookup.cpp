#include "runlog/RunLogLookup.h"

#include "runlog/JsonValue.h"
#include "runlog/JsonView.h"
#include "runlog/RunLogLines.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace
{
constexpr std::string_view kDigestKey = "\"xxh3\":\"";
constexpr std::size_t kDigestDigits = 32;

/// Looks through blocks of the log for the wanted digests. The lines that name no wanted digest
/// (nearly all) are never split or parsed; a line is parsed whole only when one of its digests
/// is wanted.
class CLookup
{
public:
    CLookup(RunLogLookup& found, const WantedContent& wanted) : m_found(found), m_isWanted(wanted) {}

    void Block(std::string_view block)
    {
        for (std::size_t at = FindKey(block, 0); at != std::string_view::npos; at = FindKey(block, at + 1))
        {
            const std::optional<ContentHash> hash =
                ContentHash::FromHex(block.substr(at + kDigestKey.size(), kDigestDigits));
            if (!hash || !m_isWanted(*hash))
                continue;
            const std::string_view line = LineAround(block, at);
            Line(line);
            // Go on after this line: its other digests were looked at with it.
            at = static_cast<std::size_t>(line.data() - block.data()) + line.size();
        }
    }

private:
    /// Looks at a line that names a wanted digest as ParseRunLogLine would read it, but holds
    /// only what it looks for: the line is checked as JSON without being read into values, and
    /// only the run's few fields and the paths of its wanted reports are taken from it, so that
    /// a line of thousands of reports costs no more memory than itself.
    void Line(std::string_view line)
    {
        if (!IsJson(line))
            return;
        const CJsonView run(line);
        const std::optional<CJsonView> time = run.Member("time");
        const std::optional<CJsonView> importFile = run.Member("importFile");
        const std::optional<CJsonView> reports = run.Member("reports");
        if (!run.IsObject() || !time || !importFile || !importFile->IsObject() || !reports || !reports->IsArray())
            return;
        // Only a run that put its import file in place brought its records anywhere.
        if (StringOf(run.Member("outcome")) != "converted")
            return;
        m_matches.clear();
        bool allObjects = true;
        reports->ForEachItem([&](const CJsonView& report) {
            if (!report.IsObject())
                return allObjects = false;
            const std::optional<CJsonView> digest = report.Member("xxh3");
            if (!digest || !digest->IsString())
                return true;
            const std::optional<ContentHash> hash = ContentHash::FromHex(StringOf(digest));
            const std::optional<CJsonView> records = report.Member("records");
            if (!hash || !records || records->Integer().value_or(0) <= 0 || !m_isWanted(*hash))
                return true;
            m_matches.push_back({*hash, StringOf(report.Member("path"))});
            return true;
        });
        if (!allObjects) // no line of the log's own
            return;
        for (auto& [hash, path] : m_matches)
            m_found.earlier[hash] =
                EarlierConversion{std::move(path), StringOf(time), StringOf(run.Member("user")),
                                  StringOf(run.Member("host")), StringOf(importFile->Member("name"))};
    }

    /// A string member's characters; empty for none or another type.
    static std::string StringOf(const std::optional<CJsonView>& value)
    {
        std::string text;
        if (value)
            value->String(text);
        return text;
    }

    RunLogLookup& m_found;
    /// Where the next digest key starts, from `from` on: memchr finds the key's 'h', which is
    /// rare in the rest of a line, at the speed of the C library's byte search.
    static std::size_t FindKey(std::string_view block, std::size_t from)
    {
        constexpr std::size_t kBeforeH = 3; // "\"xx" comes before the 'h'
        for (std::size_t at = from + kBeforeH; at < block.size();)
        {
            const void* h = std::memchr(block.data() + at, 'h', block.size() - at);
            if (h == nullptr)
                return std::string_view::npos;
            const auto found = static_cast<std::size_t>(static_cast<const char*>(h) - block.data());
            if (block.compare(found - kBeforeH, kDigestKey.size(), kDigestKey) == 0)
                return found - kBeforeH;
            at = found + 1;
        }
        return std::string_view::npos;
    }

    const WantedContent& m_isWanted;
    std::vector<std::pair<ContentHash, std::string>> m_matches; ///< the wanted reports of a line
};
} // namespace

RunLogLookup LookUpEarlierConversions(CByteSource& log, const WantedContent& wanted)
{
    RunLogLookup found;
    CLookup lookup(found, wanted);
    const RunLogLinesEnd end = ForEachRunLogBlock(log, [&](std::string_view block) { lookup.Block(block); });
    found.lastLineCut = end.lastLineCut;
    found.error = end.error;
    return found;
}

RunLogLookup LookUpEarlierConversions(CByteSource& log, std::vector<ContentHash> wanted)
{
    std::sort(wanted.begin(), wanted.end());
    return LookUpEarlierConversions(
        log, [&](const ContentHash& hash) { return std::binary_search(wanted.begin(), wanted.end(), hash); });
}

#include "runlog/RunLogLookup.h"

#include "runlog/RunLogKeys.h"
#include "runlog/RunLogLineReader.h"
#include "runlog/RunLogLineShape.h"
#include "runlog/RunLogLines.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace
{
constexpr std::size_t kDigestDigits = ContentHash::kHexDigits;
/// The longest a digest's string may be written: every digit an escape (\u0061).
constexpr std::size_t kLongestDigestText = 6 * kDigestDigits;

/// The bytes a digest's string may be written with: the hex digits, and the backslash and the
/// 'u' of an escape.
constexpr std::array<bool, 256> kDigestBytes = [] {
    std::array<bool, 256> bytes{};
    for (const char c : std::string_view("0123456789abcdefABCDEF\\u"))
        bytes[static_cast<unsigned char>(c)] = true;
    return bytes;
}();

bool IsDigestByte(char c)
{
    return kDigestBytes[static_cast<unsigned char>(c)];
}

/// The value of a hex digit; none for another character.
std::optional<int> HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = static_cast<char>(c | 0x20);
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return std::nullopt;
}

/// The digest that the characters of a JSON string are, written as they stand in the line;
/// none for characters that are no digest.
std::optional<ContentHash> DigestOfText(std::string_view text)
{
    if (text.find('\\') == std::string_view::npos)
        return ContentHash::FromHex(text);
    std::string digits;
    for (std::size_t at = 0; at < text.size(); ++at)
    {
        if (text[at] != '\\')
        {
            digits += text[at];
            continue;
        }
        // Only an escape of a digit, "\u00XX", can stand in a digest.
        if (text.substr(at, 4) != "\\u00" || at + 6 > text.size())
            return std::nullopt;
        const std::optional<int> high = HexValue(text[at + 4]);
        const std::optional<int> low = HexValue(text[at + 5]);
        if (!high || !low)
            return std::nullopt;
        digits += static_cast<char>(*high * 16 + *low);
        at += 5;
    }
    return ContentHash::FromHex(digits);
}

/// Looks through blocks of the log for the wanted digests. A line is read only when it holds
/// a JSON string that is a wanted digest, which a look at the bytes finds without reading the
/// line: such a string's characters are hex digits or escapes of them, 32 to 192 bytes of
/// [0-9A-Fa-f\\u] between two quotes, and so cover one of every 32 bytes of the block. The look
/// tries those bytes alone, and widens around one that may belong to a digest; nearly all the
/// lines, which name no wanted digest, are never read.
class CLookup
{
public:
    CLookup(RunLogLookup& found, const WantedContent& wanted) : m_found(found), m_isWanted(wanted) {}

    void Block(std::string_view block)
    {
        Shapes(block);
        if (m_found.foreignLine != 0)
            return;
        // Rerun bench/runlog_bench (LookUp) after a change here: this loop is the look's time.
        for (std::size_t at = kDigestDigits - 1; at < block.size(); at += kDigestDigits)
        {
            if (!IsDigestByte(block[at]))
                continue;
            std::size_t start = at;
            while (start > 0 && IsDigestByte(block[start - 1]))
                --start;
            std::size_t end = at + 1;
            while (end < block.size() && IsDigestByte(block[end]))
                ++end;
            // The next try is a digest's length past this run: a run after it starts later.
            at = end - 1;
            const std::size_t length = end - start;
            if (length < kDigestDigits || length > kLongestDigestText || start == 0 || block[start - 1] != '"' ||
                end == block.size() || block[end] != '"')
                continue;
            const std::optional<ContentHash> hash = DigestOfText(block.substr(start, length));
            if (!hash || !m_isWanted(*hash))
                continue;
            const std::string_view line = LineAround(block, start);
            Line(line);
            // Go on after this line: its other digests were looked at with it.
            at = static_cast<std::size_t>(line.data() - block.data()) + line.size() - 1;
        }
    }

private:
    /// Looks at the shape of each line of the block: the first line with text tells whose the
    /// log is, and the damaged lines since the last whole line of this program's are counted.
    void Shapes(std::string_view block)
    {
        while (!block.empty() && m_found.foreignLine == 0)
        {
            const std::size_t lineEnd = block.find('\n');
            const std::size_t length = lineEnd == std::string_view::npos ? block.size() : lineEnd + 1;
            const std::string_view line = block.substr(0, lineEnd);
            block.remove_prefix(length);
            ++m_nLine;
            const RunLogLineShape shape = ShapeOfRunLogLine(line);
            if (shape == RunLogLineShape::Blank)
                continue;
            // A line in another shape may still be one of this program's, its members in another
            // order or written with escapes: only then is it read, and such lines are few.
            const bool ours =
                shape == RunLogLineShape::Whole || (shape != RunLogLineShape::NoText && IsRunLogObject(line));
            if (!m_bTextSeen && shape != RunLogLineShape::NoText)
            {
                m_bTextSeen = true;
                if (shape == RunLogLineShape::Foreign && !ours)
                {
                    m_found.foreignLine = m_nLine;
                    return;
                }
            }
            if (ours)
            {
                m_found.newDamagedLines = 0;
                m_found.firstNewDamagedLine = 0;
            }
            else if (m_found.newDamagedLines++ == 0)
                m_found.firstNewDamagedLine = m_nLine;
        }
    }

    /// Reads a line that names a wanted digest as ParseRunLogLine reads it, but holds only what
    /// it looks for: the run's few fields and the paths of its wanted reports, so that a line
    /// of thousands of reports costs no more memory than one of them.
    void Line(std::string_view line)
    {
        m_matches.clear();
        const bool ours = ReadRunLogLine(line, m_run, [&](RunLogReport& report) {
            if (report.hash && report.records > 0 && m_isWanted(*report.hash))
                m_matches.push_back({*report.hash, std::move(report.path)});
        });
        // Only a run that put its import file in place brought its records anywhere.
        if (!ours || m_run.outcome != kRunLogOutcomeConverted)
            return;
        for (auto& [hash, path] : m_matches)
            m_found.earlier[hash] =
                EarlierConversion{std::move(path), m_run.time, m_run.user, m_run.host, m_run.importFile};
    }

    RunLogLookup& m_found;
    const WantedContent& m_isWanted;
    RunLogEntry m_run;        ///< the fields of the line being read, without its reports
    std::size_t m_nLine = 0;  ///< the lines looked at so far
    bool m_bTextSeen = false; ///< a line with text was among them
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

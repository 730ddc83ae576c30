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
/// The first bits of a digest by which a look through a list of them passes over most digests
/// that are not wanted: a table of 2^20 bits, 128 KiB, of which 10,000 wanted digests set 1 %.
constexpr unsigned kLeadingBits = 20;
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
    /// `leading` (may be null) holds a bit for the first kLeadingBits bits of each wanted digest:
    /// a digest whose bit is clear is not wanted, which its first digits tell.
    CLookup(RunLogLookup& found, const WantedContent& wanted, const std::vector<bool>* leading = nullptr)
        : m_found(found), m_isWanted(wanted), m_pLeading(leading)
    {}

    /// The log's end: the start of a last line cut short (empty when none), which may tell
    /// whose the log is.
    void End(std::string_view cutLineStart)
    {
        m_shapes.CutLastLine(cutLineStart);
        m_found.foreignLine = m_shapes.ForeignLine();
        m_found.damagedLines = m_shapes.DamagedAtEnd();
    }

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
            if (m_pLeading != nullptr && !MayBeWanted(block.substr(start, length)))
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
    /// False when the digest's first digits, written as they stand, are those of no wanted
    /// digest; true when they may be, or are written with an escape.
    bool MayBeWanted(std::string_view text) const
    {
        std::size_t leading = 0;
        for (std::size_t at = 0; at < kLeadingBits / 4; ++at)
        {
            const std::optional<int> digit = HexValue(text[at]);
            if (!digit)
                return true;
            leading = leading << 4 | static_cast<std::size_t>(*digit);
        }
        return (*m_pLeading)[leading];
    }

    /// Looks at the shape of each line of the block, until the log shows to be another
    /// program's.
    void Shapes(std::string_view block)
    {
        while (!block.empty() && m_shapes.ForeignLine() == 0)
        {
            const std::size_t lineEnd = block.find('\n');
            const std::size_t length = lineEnd == std::string_view::npos ? block.size() : lineEnd + 1;
            m_shapes.Line(block.substr(0, lineEnd));
            block.remove_prefix(length);
        }
        m_found.foreignLine = m_shapes.ForeignLine();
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
    const std::vector<bool>* m_pLeading;
    RunLogEntry m_run; ///< the fields of the line being read, without its reports
    CRunLogShapes m_shapes;
    std::vector<std::pair<ContentHash, std::string>> m_matches; ///< the wanted reports of a line
};
} // namespace

namespace
{
RunLogLookup LookThrough(CByteSource& log, const WantedContent& wanted, const std::vector<bool>* leading)
{
    RunLogLookup found;
    CLookup lookup(found, wanted, leading);
    const RunLogLinesEnd end = ForEachRunLogBlock(log, [&](std::string_view block) { lookup.Block(block); });
    lookup.End(end.cutLineStart);
    found.lastLineCut = end.lastLineCut;
    found.error = end.error;
    return found;
}
} // namespace

RunLogLookup LookUpEarlierConversions(CByteSource& log, const WantedContent& wanted)
{
    return LookThrough(log, wanted, nullptr);
}

RunLogLookup LookUpEarlierConversions(CByteSource& log, std::vector<ContentHash> wanted)
{
    std::sort(wanted.begin(), wanted.end());
    // Nearly every digest of a long log is no wanted one: its first digits tell most of them
    // so, before it is read and searched for.
    std::vector<bool> leading(std::size_t{1} << kLeadingBits);
    for (const ContentHash& hash : wanted)
        leading[hash.high >> (64 - kLeadingBits)] = true;
    const WantedContent isWanted = [&](const ContentHash& hash) {
        return std::binary_search(wanted.begin(), wanted.end(), hash);
    };
    return LookThrough(log, isWanted, &leading);
}

#include "batch/RunLogLookup.h"

#include <algorithm>
#include <string_view>

namespace
{
constexpr std::size_t kPieceBytes = 1 << 20;
constexpr std::string_view kDigestKey = "\"xxh3\":\"";

/// True when the line names one of the wanted digests (a cheap look before a full parse).
bool NamesAWantedDigest(std::string_view line, const std::vector<ContentHash>& sortedWanted)
{
    for (std::size_t at = line.find(kDigestKey); at != std::string_view::npos; at = line.find(kDigestKey, at + 1))
    {
        const std::optional<ContentHash> hash = ContentHash::FromHex(line.substr(at + kDigestKey.size(), 32));
        if (hash && std::binary_search(sortedWanted.begin(), sortedWanted.end(), *hash))
            return true;
    }
    return false;
}

class CLookup
{
public:
    CLookup(RunLogLookup& found, const std::vector<ContentHash>& wanted) : m_found(found), m_wanted(wanted)
    {
        std::sort(m_wanted.begin(), m_wanted.end());
    }

    void Line(std::string_view line)
    {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            return;
        if (!NamesAWantedDigest(line, m_wanted))
        {
            // Counted as the log's own when it looks like one of its lines; only a line that
            // names a wanted digest is worth a full parse.
            if (line.front() == '{' && line.back() == '}')
                ++m_found.runs;
            else
                ++m_found.unreadableLines;
            return;
        }
        const std::optional<RunLogEntry> entry = ParseRunLogLine(line);
        if (!entry)
        {
            ++m_found.unreadableLines;
            return;
        }
        ++m_found.runs;
        for (const RunLogReport& report : entry->reports)
        {
            if (!report.hash || report.records <= 0 ||
                !std::binary_search(m_wanted.begin(), m_wanted.end(), *report.hash))
                continue;
            m_found.earlier[*report.hash] =
                EarlierConversion{report.path, entry->time, entry->user, entry->host, entry->importFile};
        }
    }

private:
    RunLogLookup& m_found;
    std::vector<ContentHash> m_wanted;
};
} // namespace

RunLogLookup LookUpEarlierConversions(CByteSource& log, const std::vector<ContentHash>& wanted)
{
    RunLogLookup found;
    CLookup lookup(found, wanted);
    std::string piece(kPieceBytes, '\0');
    std::string carried; // the start of a line that the last piece cut
    for (;;)
    {
        const SourceRead read = log.Read(piece.data(), piece.size());
        if (read.error)
        {
            found.error = read.error;
            return found;
        }
        if (read.count == 0)
            break;
        std::string_view rest(piece.data(), read.count);
        for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n'))
        {
            if (carried.empty())
                lookup.Line(rest.substr(0, end));
            else
            {
                carried.append(rest.substr(0, end));
                lookup.Line(carried);
                carried.clear();
            }
            rest.remove_prefix(end + 1);
        }
        carried.append(rest);
    }
    if (!carried.empty())
    {
        // A line without its line feed is one a run did not finish writing: it is not read.
        found.lastLineCut = true;
    }
    return found;
}

// The run log in the report folder, read and appended to by the run that holds the folder's
// lock, so that no other run of ours writes into it meanwhile. Its lines are appended, never
// rewritten: a line a crash cut short stays where it is and is passed over by every reader.
#include "runlog/RunLogFile.h"

#include "platform/Files.h"
#include "platform/ReportFile.h"
#include "runlog/RunLogEnds.h"
#include "runlog/RunLogIndex.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace
{
/// The log's open file as the sink of a line's pieces: each piece is written whole, what a
/// write left over (or a signal cut short) written again, so that only a crash or a failed
/// write leaves a line cut short.
class CAppendedPieces final : public CByteSink
{
public:
    explicit CAppendedPieces(CSystemFile& file) : m_file(file) {}

    std::error_code Write(const char* data, std::size_t size) override { return WriteWhole(m_file, data, size); }

private:
    CSystemFile& m_file;
};

/// The reading with its state as the look through the log found it.
RunLogReading Decided(RunLogReading reading)
{
    if (reading.lookup.foreignLine != 0)
    {
        reading.state = RunLogState::Foreign;
        reading.foreignLine = reading.lookup.foreignLine;
        reading.lookup = {};
        return reading;
    }
    reading.state = reading.lookup.error ? RunLogState::NotRead : RunLogState::Ours;
    reading.error = reading.lookup.error;
    return reading;
}

/// Extends the index beside the log as far as one run does.
void ExtendIndex(CSystemFile& log, const FileFacts& facts, const std::string& logPath)
{
    for (int extension = 0; extension < kRunLogIndexExtensionsPerRun; ++extension)
    {
        if (!ExtendRunLogIndex(log, facts, RunLogIndexPathOf(logPath)))
            return;
    }
}

/// The reading of a log that no content is looked for in: its ends alone.
RunLogReading LookAtEnds(const std::string& path)
{
    RunLogReading reading;
    CSystemFile file;
    if ((reading.error = file.OpenForReading(path)))
    {
        reading.state = RunLogState::NotRead;
        return reading;
    }
    const FileFacts facts = file.Facts();
    if (facts.error)
    {
        reading.state = RunLogState::NotRead;
        reading.error = facts.error;
        return reading;
    }
    if (facts.kind != FileKind::Regular)
    {
        reading.error.clear();
        reading.state = RunLogState::NotRegular;
        return reading;
    }
    reading.lookup = LookAtRunLogEnds(file, facts.size);
    return Decided(std::move(reading));
}
} // namespace

RunLogReading ReadRunLogForRun(const std::string& path, std::vector<ContentHash> wanted, CRunLogUpkeep* upkeep)
{
    const RunLogUpkeepFindings* upkept = upkeep != nullptr ? upkeep->Finish() : nullptr;
    RunLogReading reading;
    const FileFacts facts = FactsOfPath(path);
    if (NothingAtPath(facts.error))
        return reading;
    if (!facts.error && facts.kind != FileKind::Regular)
    {
        reading.state = RunLogState::NotRegular;
        return reading;
    }
    if (wanted.empty())
        return LookAtEnds(path);
    CReportFile file(nullptr);
    const CReportFile::Opening opening = file.Open(path);
    switch (opening.opened)
    {
    case CReportFile::Opened::Regular:
        break;
    case CReportFile::Opened::Directory:
    case CReportFile::Opened::NotRegular:
        reading.state = RunLogState::NotRegular;
        return reading;
    case CReportFile::Opened::Failed:
        reading.state = RunLogState::NotRead;
        reading.error = opening.error;
        return reading;
    }
    std::sort(wanted.begin(), wanted.end());
    // The log's ends decide whose it is; the index beside it, where the log confirms it, tells
    // which lines to read. Another program's file is not searched through, only left alone.
    CSystemFile direct;
    FileFacts logFacts;
    if (!direct.OpenForReading(path))
        logFacts = direct.Facts();
    const bool sameFile = direct.IsOpen() && !logFacts.error && logFacts.kind == FileKind::Regular &&
                          logFacts.identity == file.Identity();
    if (sameFile)
    {
        // The upkeep looked at the ends of this very log, as it is still.
        const bool upkeptHere =
            upkept != nullptr && upkept->identity == logFacts.identity && upkept->size == logFacts.size;
        const RunLogLookup ends = upkeptHere ? upkept->ends : LookAtRunLogEnds(direct, logFacts.size);
        const RunLogTailEntries* tail = upkeptHere && upkept->tail ? &*upkept->tail : nullptr;
        if (!ends.error && ends.foreignLine == 0)
        {
            if (std::optional<RunLogLookup> indexed =
                    LookUpThroughRunLogIndex(direct, logFacts, RunLogIndexPathOf(path), wanted, tail))
            {
                reading.lookup = std::move(*indexed);
                reading.lookup.damagedLines = ends.damagedLines;
                reading.lookup.lastLineCut = ends.lastLineCut;
                // The upkeep extended the index over this log as it is already.
                if (!upkeptHere)
                    ExtendIndex(direct, logFacts, path);
                return Decided(std::move(reading));
            }
        }
    }
    reading.lookup = LookUpEarlierConversions(file, std::move(wanted));
    reading = Decided(std::move(reading));
    if (sameFile && reading.state == RunLogState::Ours)
        ExtendIndex(direct, logFacts, path);
    return reading;
}

RunLogAppend AppendRunLogLine(const std::string& path, bool freshLine,
                              const std::function<void(CRunLogLineWriter& line)>& compose)
{
    RunLogAppend append;
    CSystemFile file;
    if ((append.error = file.OpenForAppending(path)))
    {
        // O_NOFOLLOW refuses a link in its place: that is no regular file either.
        if (const FileFacts facts = FactsOfPath(path); !facts.error && facts.kind != FileKind::Regular)
        {
            append.error.clear();
            append.notRegular = true;
        }
        return append;
    }
    const FileFacts facts = file.Facts();
    if (facts.error)
    {
        append.error = facts.error;
        return append;
    }
    if (facts.kind != FileKind::Regular)
    {
        append.notRegular = true;
        return append;
    }
    CAppendedPieces pieces(file);
    CRunLogLineWriter line(pieces, freshLine);
    compose(line);
    append.error = line.End();
    if (!append.error)
        append.error = file.Flush();
    if (const std::error_code closed = file.Close(); !append.error)
        append.error = closed;
    return append;
}

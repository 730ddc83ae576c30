// The run log told of a replacement before and after it. The placing line goes in just before
// the rename, the run's own line after it; a run that ended between them left the placing line
// last, and the next run, holding the lock, settles it before it looks anything up.
#include "batch/PlacementLog.h"

#include "batch/BatchVersion.h"
#include "batch/RunLogRecord.h"
#include "codec/ContentHash.h"
#include "platform/Files.h"
#include "platform/MachineTime.h"
#include "runlog/RunLogFile.h"
#include "runlog/RunLogKeys.h"
#include "runlog/RunLogPlacing.h"

#include <memory>

namespace
{
/// The digest of the file at `path`; none when it cannot be read whole.
std::optional<ContentHash> DigestOfFile(const std::string& path)
{
    CSystemFile file;
    if (file.OpenForReading(path))
        return std::nullopt;
    CContentHasher hasher;
    constexpr std::size_t kBlock = 1 << 16;
    const std::unique_ptr<char[]> block = std::make_unique_for_overwrite<char[]>(kBlock);
    for (;;)
    {
        const Transfer read = file.Read(block.get(), kBlock);
        if (read.error && CutShortBySignal(read.error))
            continue;
        if (read.error)
            return std::nullopt;
        if (read.count == 0)
            return hasher.Digest();
        hasher.Add(block.get(), read.count);
    }
}

/// The names of a plan that a run which did not place its file verifiably took: the older
/// backup's when that name is there, the previous file's second name when it is that file.
std::vector<RunLogMove> MovesMade(const ImportLocation& location, const std::vector<RunLogMove>& planned)
{
    std::vector<RunLogMove> made;
    bool olderMoved = true;
    for (const RunLogMove& move : planned)
    {
        if (move.from == kImportFileName)
        {
            const std::optional<FileIdentity> import = IdentityAtPath(location.importPath);
            if (olderMoved && import && import == IdentityAtPath(location.backupPath))
                made.push_back(move);
            continue;
        }
        olderMoved = FactsOfPath(location.reportFolder + move.to).kind == FileKind::Regular;
        if (olderMoved)
            made.push_back(move);
    }
    return made;
}
} // namespace

void SettleRunLog(const ImportLocation& location, RunHistoryNote& note)
{
    const RunLogTail tail = ReadRunLogTail(location.runLogPath);
    note.lastLineCut = tail.ours && tail.cut;
    if (!tail.ours || !IsPlacingLine(tail.lastLine))
        return;
    std::optional<RunLogEntry> run = RunOfPlacingLine(tail.lastLine);
    if (!run)
        return;
    RunLogKeeping keeping = KeepingOfLine(tail.lastLine);
    const std::optional<ContentHash> import = DigestOfFile(location.importPath);
    const bool placed = import && run->importHash && *import == *run->importHash;
    if (placed && !keeping.restored.empty())
        run->outcome = kRunLogOutcomeRestored;
    if (!placed)
    {
        run->outcome = kRunLogOutcomeFailed;
        run->importFile.clear();
        run->importSize.reset();
        run->importHash.reset();
        for (RunLogReport& report : run->reports)
            report.records = 0;
        keeping.kept = MovesMade(location, keeping.kept);
    }
    const RunLogAppend append = AppendRunLogLine(location.runLogPath, tail.cut,
                                                 [&](CRunLogLineWriter& line) { WriteRunLine(line, *run, keeping); });
    if (append.Written())
    {
        note.settledRun = run->time;
        note.settledPlaced = placed;
    }
}

void AnnouncePlacement(const ImportLocation& location, const BatchRequest& request, const BatchResult& result,
                       const RunLogKeeping& planned)
{
    const RunLogTail tail = ReadRunLogTail(location.runLogPath, false);
    if (tail.error || (!tail.ours && !tail.absent))
        return;
    const RunLogContext context{Iso8601(LocalTimeAt(UnixSecondsNow())), UserName(), HostName(), kBatchProgramVersion};
    AppendRunLogLine(location.runLogPath, tail.cut,
                     [&](CRunLogLineWriter& line) { WritePlacingLineOf(line, request, result, context, planned); });
}

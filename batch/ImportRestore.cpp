// A kept import file put back. The kept file is copied rather than renamed: it stays among the
// kept files, and the import file gets a file of its own, which the next run keeps in turn.
#include "batch/ImportRestore.h"

#include "batch/BatchVersion.h"
#include "batch/ImportLocation.h"
#include "batch/ImportReplacement.h"
#include "batch/Leftovers.h"
#include "batch/PlacementLog.h"
#include "batch/RunLock.h"
#include "batch/TemporaryImport.h"
#include "platform/Files.h"
#include "platform/MachineTime.h"
#include "platform/PathSeparator.h"
#include "runlog/RunLogFile.h"
#include "runlog/RunLogKeys.h"
#include "runlog/RunLogPlacing.h"

#include <memory>
#include <variant>

namespace
{
using Kind = BatchProblem::Kind;
using Consequence = BatchProblem::Consequence;

/// Copies the file at `path` into the temporary file, taking its digest; gives why it failed.
std::error_code CopyInto(const std::string& path, CTemporaryImport& copy, CContentHasher& hasher, std::uint64_t& bytes)
{
    // The caller passes `bytes` as zero and a new hasher; both grow block by block, so the digest
    // and size are complete only when this returns no error.
    CSystemFile source;
    if (const std::error_code error = source.OpenForReading(path))
        return error;
    constexpr std::size_t kBlock = 1 << 16;
    const std::unique_ptr<char[]> block = std::make_unique_for_overwrite<char[]>(kBlock);
    for (;;)
    {
        const Transfer read = source.Read(block.get(), kBlock);
        // A read that a signal cut short is tried again; this test has to come before the general
        // one, which would give up the whole restore for it.
        if (read.error && CutShortBySignal(read.error))
            continue;
        if (read.error)
            return read.error;
        // A count of zero without an error is the end of the file. The copy is completed here, so
        // that PutInPlace never gets a half-written file to rename.
        if (read.count == 0)
            return copy.Complete();
        hasher.Add(block.get(), read.count);
        bytes += read.count;
        if (const std::error_code error = copy.Write(block.get(), read.count))
            return error;
    }
}

/// The run's line: who put which kept file back, and what the kept files did.
void LogRestore(const ImportLocation& location, const RestoreRequest& request, const RestoreResult& result,
                const RunLogKeeping& keeping, std::uint64_t bytes, const ContentHash& hash, RunHistoryNote& note)
{
    // The tail is read at this point, after the placing, because `tail.cut` has to fit the log as
    // it stands when the line is appended.
    const RunLogTail tail = ReadRunLogTail(location.runLogPath, false);
    note.logPath = location.runLogPath;
    // An absent log is fine, since the append starts one. A file that is there but is not
    // recognised as a run log is left alone, and `writeError` then holds no error.
    if (tail.error || (!tail.ours && !tail.absent))
    {
        note.writeError = tail.error;
        return;
    }
    RunLogEntry run;
    run.time = Iso8601(LocalTimeAt(UnixSecondsNow()));
    run.user = UserName();
    run.host = HostName();
    run.program = request.program;
    run.version = kBatchProgramVersion;
    run.outcome = result.placed ? std::string(kRunLogOutcomeRestored) : std::string(kRunLogOutcomeFailed);
    // A failed run names no import file, size or digest: the bytes that were copied never became
    // the import file.
    if (result.placed)
    {
        run.importFile = kImportFileName;
        run.importSize = static_cast<std::int64_t>(bytes);
        run.importHash = hash;
    }
    const RunLogAppend append = AppendRunLogLine(location.runLogPath, tail.cut,
                                                 [&](CRunLogLineWriter& line) { WriteRunLine(line, run, keeping); });
    note.written = append.Written();
    note.writeError = append.error;
}
} // namespace

// Every return before PutInPlace leaves the import file as it was and writes no run line; once
// PutInPlace has been called, the run is logged whether it placed the file or not.
RestoreResult RestoreImport(const RestoreRequest& request)
{
    RestoreResult result;
    const std::string_view name = FileNameOf(request.keptPath);
    if (!IsKeptImportName(name))
    {
        result.problems.push_back({Kind::NotAKeptImport, request.keptPath, {}, Consequence::NothingChanged});
        return result;
    }
    BatchRequest folder;
    // The folder is the path up to the name, separator included: "out/QASTOR11.TMP.previous" gives
    // "out/". A bare name gives an empty folder, which ResolveImportLocation would refuse as
    // blank, so the current folder is written out as "." and a separator.
    folder.reportFolder = request.keptPath.substr(0, NameStartOf(request.keptPath));
    if (folder.reportFolder.empty())
        folder.reportFolder = std::string(".") + kPathSeparator;
    const ResolvedImportLocation resolved = ResolveImportLocation(folder);
    if (const BatchProblem* problem = std::get_if<BatchProblem>(&resolved))
    {
        result.problems.push_back(*problem);
        return result;
    }
    const ImportLocation& location = std::get<ImportLocation>(resolved);
    result.importPath = location.importPath;

    // Declared at function level so that it outlives the placing and the run's log line.
    CRunLock lock;
    // A restore makes no unfinished import file: its lock names none.
    const CRunLock::Result taking = lock.Take(location.lockPath, {}, request.waitSeconds, nullptr);
    if (taking.outcome != CRunLock::Outcome::Taken)
    {
        if (taking.outcome == CRunLock::Outcome::Held)
            result.problems.push_back({taking.unverifiable ? Kind::FolderLockedUnverifiable : Kind::FolderLocked,
                                       HolderText(taking.holder),
                                       {},
                                       Consequence::NothingChanged});
        else
            result.problems.push_back(
                {Kind::LockNotTaken, location.lockPath, taking.error, Consequence::NothingChanged});
        return result;
    }
    // The log is settled before this run announces its own placing, and leftovers are removed
    // before this run creates its temporary file. Problems with leftovers are reported but do not
    // stop the restore.
    SettleRunLog(location, result.history);
    for (BatchProblem& problem : RemoveLeftovers(location.reportFolder, {}).problems)
        result.problems.push_back(std::move(problem));

    // The kept file is looked at only under the lock, since another run could rename or prune it
    // until then.
    const FileFacts facts = FactsOfPath(request.keptPath);
    if (facts.error || facts.kind != FileKind::Regular)
    {
        result.problems.push_back(
            facts.error
                ? BatchProblem{Kind::ReportNotOpened, request.keptPath, facts.error, Consequence::NothingChanged}
                : BatchProblem{Kind::NameNotRegular, request.keptPath, {}, Consequence::NothingChanged});
        return result;
    }
    CTemporaryImport copy;
    CContentHasher hasher;
    std::uint64_t bytes = 0;
    if (const std::error_code error = copy.Create(location.reportFolder))
    {
        result.problems.push_back({Kind::FolderNotWritable, location.reportFolder, error, Consequence::NothingChanged});
        return result;
    }
    if (const std::error_code error = CopyInto(request.keptPath, copy, hasher, bytes))
    {
        result.problems.push_back({Kind::ImportNotWritten, copy.Path(), error, Consequence::NothingChanged});
        return result;
    }
    // Taken before PutInPlace, because the announcement made inside it already carries the size
    // and digest.
    const ContentHash hash = hasher.Digest();

    BatchRequest logged;
    logged.program = request.program;
    BatchResult announced;
    announced.importBytes = bytes;
    announced.importHash = hash;
    // The name the kept file had when it was asked for. Restoring QASTOR11.TMP.previous moves that
    // very file to an older kept file's name and gives its old name to the replaced import file;
    // the copy was finished before, so the moves cannot change what is restored.
    const std::string restored(name);
    // PutInPlace calls the lambda once the moves are planned and before the first rename, so the
    // log names them even if the run ends midway. It is not called when the names are refused
    // earlier.
    const Replacement replacement = PutInPlace(copy, location, request.keep, [&](const ReplacementPlan& plan) {
        AnnouncePlacement(location, logged, announced, RunLogKeeping{plan.moves, {}, restored});
    });
    result.placed = replacement.placed;
    result.previous = replacement.previous;
    // No return here: a failed placing may still have renamed kept files, and the log has to say
    // so. Notes are kept files that could not be removed, so `problems` can be filled although
    // `placed` is true.
    if (replacement.problem)
        result.problems.push_back(*replacement.problem);
    for (const BatchProblem& note : replacement.notes)
        result.problems.push_back(note);
    // The moves that were really made, where the announcement had the planned ones.
    LogRestore(location, request, result, RunLogKeeping{replacement.moves, replacement.removed, restored}, bytes, hash,
               result.history);
    return result;
}

std::string RestoredText(std::string_view importPath, std::string_view keptPath, OldImportFile previous)
{
    std::string text(importPath);
    text += " now holds the bytes of '";
    text += keptPath;
    text += '\'';
    // With no import file there before, nothing was kept and the sentence ends after the kept
    // path.
    if (previous == OldImportFile::KeptAsBackup)
        text += std::string("; the import file it replaced is kept as ") + kBackupFileName;
    return text;
}

// The replacement of the import file. Its name is only ever renamed over, never taken away:
// the previous file gets its second name (the backup's) by a hard link before the new file is
// renamed over the first, so that at every moment QASTOR11.TMP holds the old bytes or the
// complete new ones. The backup's name is freed first by renaming the older backup to a name
// of its own, by a rename that refuses to replace. A run that ended between the link and the
// rename leaves QASTOR11.TMP and QASTOR11.TMP.previous as one file; the next run finds them so
// and links nothing.
#include "batch/ImportReplacement.h"

#include "batch/KeptImports.h"
#include "platform/Files.h"
#include "platform/MachineTime.h"

#include <memory>

namespace
{
using Kind = BatchProblem::Kind;
using Consequence = BatchProblem::Consequence;

/// The most names tried for kept files of one second.
constexpr int kSequencesTried = 100;

/// Nothing (none), or a regular file's identity, or the problem of the name.
std::optional<BatchProblem> LookAt(const std::string& path, std::optional<FileIdentity>& identity)
{
    identity.reset();
    const FileFacts facts = FactsOfPath(path);
    if (NothingAtPath(facts.error))
        return std::nullopt;
    if (facts.error)
        return BatchProblem{Kind::NameNotExamined, path, facts.error, Consequence::NothingChanged};
    if (facts.kind != FileKind::Regular)
        return BatchProblem{Kind::NameNotRegular, path, {}, Consequence::NothingChanged};
    identity = IdentityAtPath(path);
    return std::nullopt;
}

/// The modification time of the file at `path`, in seconds since 1970 UTC; now when it cannot
/// be read.
std::int64_t WrittenAt(const std::string& path)
{
    CSystemFile file;
    if (!file.OpenForReading(path))
    {
        const FileFacts facts = file.Facts();
        if (!facts.error)
            return UnixSecondsOfFileTime(facts.time);
    }
    return UnixSecondsNow();
}

/// The first free name for an older kept file written at `unixSeconds`; empty when every
/// name of that second is taken.
std::string FreeKeptName(const std::string& folder, std::int64_t unixSeconds)
{
    for (int sequence = 0; sequence < kSequencesTried; ++sequence)
    {
        std::string name = KeptImportName(unixSeconds, sequence);
        if (NothingAtPath(FactsOfPath(folder + name).error))
            return name;
    }
    return {};
}

/// Copies the file at `from` to the free name `to` through a temporary file of the folder,
/// made durable before it takes the name: where the file system has no hard links.
std::error_code CopyDurably(const std::string& from, const std::string& to, const std::string& folder)
{
    CSystemFile source;
    if (const std::error_code error = source.OpenForReading(from))
        return error;
    CTemporaryImport copy;
    if (const std::error_code error = copy.Create(folder))
        return error;
    constexpr std::size_t kBlock = 1 << 16;
    const std::unique_ptr<char[]> block = std::make_unique_for_overwrite<char[]>(kBlock);
    for (;;)
    {
        const Transfer read = source.Read(block.get(), kBlock);
        if (read.error)
        {
            if (CutShortBySignal(read.error))
                continue;
            return read.error;
        }
        if (read.count == 0)
            break;
        if (const std::error_code error = copy.Write(block.get(), read.count))
            return error;
    }
    if (const std::error_code error = copy.Complete())
        return error;
    return copy.Place(to);
}
} // namespace

ImportNames LookAtImportNames(const ImportLocation& location)
{
    ImportNames names;
    names.problem = LookAt(location.importPath, names.previous);
    if (!names.problem)
        names.problem = LookAt(location.backupPath, names.backup);
    return names;
}

Replacement PutInPlace(CTemporaryImport& temporary, const ImportLocation& location, const KeptImportsBound& bound,
                       const ReplacementAnnouncement& announce)
{
    Replacement replacement;
    // Looked at again: the names may have changed while the reports were converted.
    const ImportNames names = LookAtImportNames(location);
    if (names.problem)
    {
        replacement.problem = names.problem;
        replacement.problem->consequence = Consequence::None;
        return replacement;
    }
    const std::string& folder = location.reportFolder;
    // QASTOR11.TMP.previous that is QASTOR11.TMP itself is the link of a run that ended
    // before its rename: the previous file has its second name already.
    const bool linked = names.previous && names.backup && *names.previous == *names.backup;
    std::string olderName;
    if (names.backup && !linked && names.previous)
    {
        olderName = FreeKeptName(folder, WrittenAt(location.backupPath));
        if (olderName.empty())
        {
            replacement.problem =
                BatchProblem{Kind::PreviousNotKept, folder + KeptImportName(WrittenAt(location.backupPath)),
                             std::make_error_code(std::errc::file_exists), Consequence::None};
            return replacement;
        }
    }

    ReplacementPlan plan;
    if (!olderName.empty())
        plan.moves.push_back({kBackupFileName, olderName});
    if (names.previous)
        plan.moves.push_back({kImportFileName, kBackupFileName});
    if (announce)
        announce(plan);

    if (!olderName.empty())
    {
        if (const std::error_code error = RenameNoReplace(location.backupPath, folder + olderName))
        {
            replacement.problem = BatchProblem{Kind::PreviousNotKept, folder + olderName, error, Consequence::None};
            return replacement;
        }
        replacement.moves.push_back(plan.moves.front());
    }
    if (names.previous)
    {
        if (!linked)
        {
            std::error_code error = LinkFile(location.importPath, location.backupPath);
            if (error && LinksUnsupported(error))
                error = CopyDurably(location.importPath, location.backupPath, folder);
            if (error)
            {
                replacement.problem =
                    BatchProblem{Kind::PreviousNotKept, location.backupPath, error, Consequence::None};
                return replacement;
            }
        }
        replacement.moves.push_back(plan.moves.back());
    }
    if (const std::error_code error = temporary.Place(location.importPath))
    {
        // The import file is as it was. The names the kept files took are given back, the
        // backup's second name of the import file first, which is no file of its own; what
        // cannot be given back stays, and the next run finds it so.
        replacement.problem = BatchProblem{Kind::ImportNotPlaced, location.importPath, error, Consequence::None};
        if (names.previous && !linked)
        {
            const std::optional<FileIdentity> import = IdentityAtPath(location.importPath);
            if (import && import == IdentityAtPath(location.backupPath) && !RemoveFile(location.backupPath))
                replacement.moves.pop_back();
        }
        if (!olderName.empty() && replacement.moves.size() == 1 &&
            !RenameNoReplace(folder + olderName, location.backupPath))
            replacement.moves.clear();
        return replacement;
    }
    replacement.placed = true;
    replacement.previous = names.previous ? OldImportFile::KeptAsBackup : OldImportFile::NoneThere;
    KeptImportsPruning pruning = PruneKeptImports(folder, bound, UnixSecondsNow());
    replacement.removed = std::move(pruning.removed);
    replacement.notes = std::move(pruning.problems);
    return replacement;
}

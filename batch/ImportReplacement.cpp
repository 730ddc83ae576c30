#include "batch/ImportReplacement.h"

#include "platform/Files.h"

namespace
{
using Kind = BatchProblem::Kind;
using Consequence = BatchProblem::Consequence;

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
} // namespace

ImportNames LookAtImportNames(const ImportLocation& location)
{
    ImportNames names;
    names.problem = LookAt(location.importPath, names.previous);
    if (!names.problem)
        names.problem = LookAt(location.backupPath, names.backup);
    return names;
}

Replacement PutInPlace(CTemporaryImport& temporary, const ImportLocation& location)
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
    if (names.previous)
    {
        if (const std::error_code error = RenameOver(location.importPath, location.backupPath))
        {
            replacement.problem = BatchProblem{Kind::PreviousNotKept, location.backupPath, error, Consequence::None};
            return replacement;
        }
    }
    if (const std::error_code error = temporary.Place(location.importPath))
    {
        replacement.problem = BatchProblem{Kind::ImportNotPlaced, location.importPath, error, Consequence::None};
        if (names.previous)
        {
            if (RenameOver(location.backupPath, location.importPath))
                replacement.previous = OldImportFile::KeptAsBackup;
            else
                replacement.previous = names.backup ? OldImportFile::Restored : OldImportFile::Unchanged;
        }
        return replacement;
    }
    replacement.placed = true;
    replacement.previous = names.previous ? OldImportFile::KeptAsBackup : OldImportFile::NoneThere;
    return replacement;
}

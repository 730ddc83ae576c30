// The database folder the records name is checked before the run, as far as this machine can
// see it: a folder that is named the way another system names its folders, or that cannot be
// looked at from here (a share not reached, a folder not to be read), is left alone.
#include "batch/DatabaseFolder.h"

#include "platform/Files.h"
#include "platform/PathSeparator.h"

#include <string_view>
#include <vector>

namespace
{
/// A database file's name: something, then ".dbd" in any case.
bool IsDatabaseFileName(std::string_view name)
{
    if (name.size() < 5)
        return false;
    const std::string_view tail = name.substr(name.size() - 4);
    return tail[0] == '.' && (tail[1] | 0x20) == 'd' && (tail[2] | 0x20) == 'b' && (tail[3] | 0x20) == 'd';
}
} // namespace

DatabaseFolderLook LookAtDatabaseFolder(const std::string& folder)
{
    if (NamedForAnotherSystem(folder))
        return DatabaseFolderLook::NotHere;
    std::error_code reason;
    const FileKind kind = KindOfPath(folder, &reason);
    if (kind != FileKind::Folder)
    {
        // Something else by that name, or nothing: missing. A failure that does not say nothing
        // is there (a share or drive not reached now, a folder on the way not to be entered)
        // leaves the folder unknown.
        const bool missing = kind != FileKind::Missing || NothingAtPath(reason) || NameIsInvalid(reason);
        return missing ? DatabaseFolderLook::NotFound : DatabaseFolderLook::NotHere;
    }
    // The names alone are listed; only a database file's name is looked at further.
    const std::string listed = JoinedPath(folder, "");
    std::vector<std::string> names;
    const std::error_code error = NamesInFolder(listed, "", names);
    for (const std::string& name : names)
    {
        if (IsDatabaseFileName(name) && KindOfPath(listed + name) == FileKind::Regular)
            return DatabaseFolderLook::Fine;
    }
    return error ? DatabaseFolderLook::NotHere : DatabaseFolderLook::NoDbd;
}

std::optional<BatchWarning> DatabaseFolderWarning(const std::string& folder)
{
    BatchWarning warning;
    warning.path = folder;
    if (folder.empty())
        warning.kind = BatchWarning::Kind::NoDatabaseFolder;
    else
    {
        switch (LookAtDatabaseFolder(folder))
        {
        case DatabaseFolderLook::NotHere:
        case DatabaseFolderLook::Fine:
            return std::nullopt;
        case DatabaseFolderLook::NotFound:
            warning.kind = BatchWarning::Kind::DatabaseFolderNotFound;
            break;
        case DatabaseFolderLook::NoDbd:
            warning.kind = BatchWarning::Kind::DatabaseFolderNoDbd;
            break;
        }
    }
    return warning;
}

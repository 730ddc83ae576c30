// The database folder the records name is checked before the run, as far as this machine can
// see it: a folder that is named the way another system names its folders is left alone.
#include "batch/DatabaseFolder.h"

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

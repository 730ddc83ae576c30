#pragma once

#include "batch/BatchWarning.h"

#include <optional>
#include <string>

/// What this machine can see of a database folder.
enum class DatabaseFolderLook
{
    NotHere,  ///< the name is of another system's kind (a drive letter on POSIX): not looked at
    NotFound, ///< no folder has the name
    NoDbd,    ///< a folder without any *.DBD file (in any case)
    Fine,     ///< a folder with a database file
};

/// Looks at the folder the records name (not empty), where this machine can.
DatabaseFolderLook LookAtDatabaseFolder(const std::string& folder);

/// The warning about the run's database folder, if there is one: none given (no DIRECTORY
/// line), or one that can be looked at from here and is missing or holds no .DBD file.
std::optional<BatchWarning> DatabaseFolderWarning(const std::string& folder);

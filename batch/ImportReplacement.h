#pragma once

#include "batch/BatchProblem.h"
#include "batch/BatchRun.h"
#include "batch/ImportLocation.h"
#include "batch/TemporaryImport.h"
#include "platform/Files.h"

#include <optional>

/// What stands at the import file's name and at the backup's, and the problem that forbids
/// replacing them: a link, a folder or a device in either place (replacing a link would leave
/// its target in place and the message would be wrong), or a name that cannot be looked at.
struct ImportNames
{
    std::optional<FileIdentity> previous; ///< the previous import file, when there is one
    std::optional<FileIdentity> backup;   ///< the backup of the run before, when there is one
    std::optional<BatchProblem> problem;
};

/// Looks at both names, links not followed.
ImportNames LookAtImportNames(const ImportLocation& location);

/// What putting the new file in place did.
struct Replacement
{
    bool placed = false; ///< the new file has the import file's name
    OldImportFile previous = OldImportFile::Unchanged;
    std::optional<BatchProblem> problem;
};

/// Puts the complete temporary file in place: the previous import file, when there is one,
/// takes the backup's name (replacing the older backup), and then the new file takes the
/// import file's name. When the second step fails the previous file is moved back. Each
/// outcome is what the system's answers gave, not what was meant.
Replacement PutInPlace(CTemporaryImport& temporary, const ImportLocation& location);

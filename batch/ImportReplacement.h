#pragma once

#include "batch/BatchProblem.h"
#include "batch/BatchRun.h"
#include "batch/ImportLocation.h"
#include "batch/KeptImports.h"
#include "batch/TemporaryImport.h"
#include "platform/Files.h"
#include "runlog/RunLogKeeping.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

/// What a replacement is about to do, told before the first name changes.
struct ReplacementPlan
{
    std::vector<RunLogMove> moves; ///< in the order they are made
};

/// What putting the new file in place did.
struct Replacement
{
    bool placed = false; ///< the new file has the import file's name
    OldImportFile previous = OldImportFile::Unchanged;
    std::vector<RunLogMove> moves;    ///< the names kept files took, as made
    std::vector<std::string> removed; ///< kept files the bound no longer keeps, removed after
    std::optional<BatchProblem> problem;
    std::vector<BatchProblem> notes; ///< kept files that could not be removed
};

/// Called with the plan once it is known and before anything changes.
using ReplacementAnnouncement = std::function<void(const ReplacementPlan& plan)>;

/// Puts the complete temporary file in place so that the import file's name never stands
/// empty and no kept file is lost: QASTOR11.TMP.previous, when there is one, takes the name of
/// an older kept file (KeptImportName of its time, never replacing one), the previous import
/// file is linked to QASTOR11.TMP.previous (copied and made durable where the file system has
/// no links), and then the new file is renamed over the import file's name in one step. A
/// failure at any step leaves the import file as it was and every kept file under some name.
/// Once the new file is in place, the kept files beyond `bound` are removed. Each outcome is
/// what the system's answers gave, not what was meant.
Replacement PutInPlace(CTemporaryImport& temporary, const ImportLocation& location, const KeptImportsBound& bound,
                       const ReplacementAnnouncement& announce = {});

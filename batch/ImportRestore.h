#pragma once

#include "batch/BatchProblem.h"
#include "batch/BatchRun.h"
#include "batch/KeptImports.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What putting a kept import file back needs.
struct RestoreRequest
{
    std::string keptPath; ///< QASTOR11.TMP.previous or a QASTOR11.TMP.*.previous of a report folder
    KeptImportsBound keep;
    std::string program = "rtf2qastor11-batch"; ///< the program that the run log names
    int waitSeconds = 0;
};

/// What putting it back did.
struct RestoreResult
{
    std::string importPath; ///< the import file put back; empty before the folder was known
    bool placed = false;    ///< the kept file's bytes are the import file's now
    OldImportFile previous = OldImportFile::NotTouched;
    std::vector<BatchProblem> problems; ///< what went wrong; nothing was changed unless placed
    RunHistoryNote history;
};

/// Puts the bytes of a kept import file back as QASTOR11.TMP, as a run of its own: it takes
/// the folder's lock, settles the log, copies the kept file to a new file of the folder, made
/// durable, and puts that in place as a converting run puts its file, so that the import file
/// it replaces is kept in turn; the run log gets the placing line and the run's line, outcome
/// "restored". The kept file itself stays where it is, or takes an older kept file's name.
RestoreResult RestoreImport(const RestoreRequest& request);

/// What a restore that placed the kept file did, in the words both programs say it:
/// "<import> now holds the bytes of '<kept>'; the import file it replaced is kept as
/// QASTOR11.TMP.previous", with the two paths as given.
std::string RestoredText(std::string_view importPath, std::string_view keptPath, OldImportFile previous);

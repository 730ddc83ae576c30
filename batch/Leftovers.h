#pragma once

#include "batch/BatchProblem.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// What the removal of leftovers did.
struct LeftoverRemoval
{
    std::size_t removed = 0;            ///< temporary import files removed
    std::uint64_t bytesFreed = 0;       ///< their sizes together
    std::size_t stillHeld = 0;          ///< deleted, but held open by another program, which keeps
                                        ///< them (and their bytes) until it lets go
    std::vector<BatchProblem> problems; ///< the ones that could not be removed
    std::vector<std::string> leftAlone; ///< files named like them that no run of ours left
};

/// Removes the temporary import files (see TemporaryImportName) that runs which ended early
/// left in `folder` (which ends in the separator). Only the run that holds the folder's lock
/// may call it, and `liveName` is the name that lock gives the run's own unfinished file. A
/// file is removed only when a run of ours can have left it: its name exactly as runs make it,
/// a regular file with no other name, empty or beginning as an import file begins, and not the
/// live run's. Anything else of such a name (another case, a link, a folder, a user's text, a
/// second name of another file) is left alone and named in `leftAlone`.
LeftoverRemoval RemoveLeftovers(const std::string& folder, const std::string& liveName);

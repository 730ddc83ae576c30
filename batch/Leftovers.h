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
};

/// Removes the temporary import files (see TemporaryImportName) that runs which ended early
/// left in `folder` (which ends in the separator). Only the run that holds the folder's lock
/// may call it: no other run writes into the folder then, so every such file is a leftover.
/// Only regular files are removed; a link of such a name is left alone.
LeftoverRemoval RemoveLeftovers(const std::string& folder);

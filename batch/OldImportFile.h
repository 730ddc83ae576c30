#pragma once

#include <string>
#include <system_error>

/// What became of the old import file.
struct OldImportRemoval
{
    enum class Result
    {
        Removed,
        NothingThere,
        HeldOpen, ///< deleted, but another program holds it open, so its name stays until it closes it
        Failed,   ///< it is still there; the error says why
    };

    Result result = Result::Failed;
    std::error_code error;
};

/// Removes the old import file. A folder in its place is never removed (removing an empty
/// folder of that name would hide a mistake) and counts as a failure; a link in its place is
/// removed itself. Only a file that is gone counts as removed.
OldImportRemoval RemoveOldImportFile(const std::string& path);

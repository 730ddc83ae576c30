#pragma once

#include "runlog/RunLogEntry.h"
#include "runlog/RunLogKeeping.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// The import file a run replaced, and where the log says it is now.
struct ReplacedImport
{
    std::optional<std::size_t> placedBy; ///< the run (by its place in the log) whose file it was; none
                                         ///< for a file from before the log
    std::string keptAs;                  ///< its name in the report folder now; empty once removed
};

/// Follows the names kept import files took, run by run through the log, so that the history
/// can say of each run which import file it replaced and where that file is now.
class CKeptFilesTrail
{
public:
    /// The next run of the log, in the order written.
    void Run(const RunLogEntry& run, const RunLogKeeping& keeping);
    /// For each run given, what it replaced; none for a run that replaced no import file.
    std::vector<std::optional<ReplacedImport>> Replaced() const;

private:
    /// A file by the run that placed it; a file from before the log by -1 - the run that found it.
    using FileId = long long;

    std::map<std::string, FileId> m_names; ///< which file each name holds
    std::vector<std::optional<FileId>> m_replaced;
};

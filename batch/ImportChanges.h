#pragma once

#include "runlog/KeptFilesTrail.h"
#include "runlog/RunLogEntry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What one run of the history did to the import file, in the words both histories use.
struct RunImportChange
{
    std::string putBack;  ///< the kept file a restoring run put back, as shown; else empty
    std::string replaced; ///< "the import file of 2027-01-03 19:41 (6 records), kept as
                          ///< QASTOR11.TMP.previous": what the run replaced; empty for none
    std::string keptName; ///< the name the replaced file has in the folder now; empty when the
                          ///< folder no longer holds it
    /// The run that made the replaced file, as the history shows its time ("2027-01-03
    /// 19:41"); empty for a file from before the history.
    std::string madeAt;
    std::int64_t records = 0; ///< the records of the run that made it
};

/// Follows a report folder's runs, in the order the log has them, and then says for each which
/// kept file it put back and which import file it replaced, and whether the folder still
/// holds that file.
class CImportChanges
{
public:
    /// `reportFolder` ends in its separator: the kept files are looked for there. Without one
    /// the folder is not looked at, and no replaced file counts as still kept.
    explicit CImportChanges(std::string reportFolder) : m_strFolder(std::move(reportFolder)) {}

    /// The next run of the log: its entry and the line it was read from.
    void Run(const RunLogEntry& run, std::string_view line);
    /// One for each run given, in the same order; the folder is looked at now.
    std::vector<RunImportChange> Changes() const;

private:
    struct Made
    {
        std::string time;
        std::int64_t records = 0;
        std::string restored;
    };

    std::string m_strFolder;
    CKeptFilesTrail m_trail;
    std::vector<Made> m_runs;
};

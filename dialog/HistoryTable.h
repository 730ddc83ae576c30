#pragma once

// The history of a report folder as both dialogs show it: a read-only table of its runs,
// newest first, and under it the reports of the run that is selected.

#include "batch/ImportChanges.h"
#include "convert/ByteSource.h"
#include "runlog/RunHistory.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CHistoryTable
{
public:
    static constexpr std::array<std::string_view, 7> kRunColumns{"Time",    "User",    "Host",    "Reports",
                                                                 "Records", "Outcome", "Replaced"};
    static constexpr std::array<std::string_view, 6> kReportColumns{"Report",  "Size",     "Modified",
                                                                    "Records", "Warnings", "Problems"};

    /// Reads the history from the log; `logName` names it in the note. The kept import files
    /// are looked for in `reportFolder` (which ends in its separator); without one, none is.
    CHistoryTable(CByteSource& log, std::string_view logName, std::string reportFolder = {});
    /// A table for a folder whose log could not be opened: no runs, and the note says why.
    explicit CHistoryTable(std::string note) : m_note(std::move(note)) {}

    std::size_t RunCount() const { return m_runs.size(); }
    /// The cells of a run. Its outcome says which kept file a restoring run put back; "Replaced"
    /// which import file it replaced and where that file is now.
    std::string RunCell(std::size_t run, std::size_t column) const;
    /// What the run did to the import file.
    const RunImportChange& Change(std::size_t run) const { return m_changes[run]; }
    /// The file the run replaced where the folder still holds it, to be put back; else empty.
    std::string KeptPath(std::size_t run) const;
    const std::string& ReportFolder() const { return m_strFolder; }
    std::size_t ReportCount(std::size_t run) const { return m_runs[run].reports.size(); }
    std::string ReportCell(std::size_t run, std::size_t report, std::size_t column) const;
    /// What the table cannot show by its rows: an empty history, lines it passed over, a log
    /// that could not be read to its end. Empty when there is nothing to say.
    const std::string& Note() const { return m_note; }

private:
    std::vector<RunLogEntry> m_runs;        ///< newest first
    std::vector<RunImportChange> m_changes; ///< one for each run, in the same order
    std::string m_strFolder;
    std::string m_note;
};

/// The caption of the history's window.
inline constexpr std::string_view kHistoryCaption = "History of this folder";

/// The history of the report folder's run log (kRunLogFileName in it). A log that is not there,
/// cannot be opened or is no regular file gives a table without runs whose note says so.
CHistoryTable ReadFolderHistory(const std::string& reportFolder);

/// The path of the report folder's run log, as the history names it; empty for a folder that
/// names no place to look.
std::string FolderHistoryPath(const std::string& reportFolder);

/// "unreadable row 3, column order 1"; empty for none.
std::string CountsText(const std::vector<RunLogCount>& counts);

#pragma once

// The history of a report folder as both dialogs show it: a read-only table of its runs,
// newest first, and under it the reports of the run that is selected.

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
    static constexpr std::array<std::string_view, 6> kRunColumns{"Time",    "User",    "Host",
                                                                 "Reports", "Records", "Outcome"};
    static constexpr std::array<std::string_view, 6> kReportColumns{"Report",  "Size",     "Modified",
                                                                    "Records", "Warnings", "Problems"};

    /// Reads the history from the log; `logName` names it in the note.
    CHistoryTable(CByteSource& log, std::string_view logName);
    /// A table for a folder whose log could not be opened: no runs, and the note says why.
    explicit CHistoryTable(std::string note) : m_note(std::move(note)) {}

    std::size_t RunCount() const { return m_runs.size(); }
    std::string RunCell(std::size_t run, std::size_t column) const;
    std::size_t ReportCount(std::size_t run) const { return m_runs[run].reports.size(); }
    std::string ReportCell(std::size_t run, std::size_t report, std::size_t column) const;
    /// What the table cannot show by its rows: an empty history, lines it passed over, a log
    /// that could not be read to its end. Empty when there is nothing to say.
    const std::string& Note() const { return m_note; }

private:
    std::vector<RunLogEntry> m_runs; ///< newest first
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

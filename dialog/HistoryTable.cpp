/*
 * Turns a report folder's run log into the rows and cells of a history table. ReadFolderHistory
 * resolves the folder to a log path and opens it; an opened regular file goes to the constructor,
 * and the other outcomes become a table with nothing but a note. The constructor reads the whole
 * log at once, so RunCell, ReportCell and KeptPath work from memory afterwards. They share one run
 * index into two parallel vectors, which must stay equal in length and order.
 */
#include "dialog/HistoryTable.h"

#include "batch/BatchProblem.h"
#include "batch/ImportLocation.h"
#include "codec/Utf8.h"
#include "platform/Files.h"
#include "platform/ReportFile.h"
#include "runlog/RunLogLines.h"
#include "runlog/RunLogPlacing.h"

#include <algorithm>
#include <variant>

// Keeps the order of the given counts, kind before number; kinds that occur twice are neither
// merged nor sorted.
std::string CountsText(const std::vector<RunLogCount>& counts)
{
    std::string text;
    for (const RunLogCount& count : counts)
    {
        if (!text.empty())
            text += ", ";
        text += count.kind + ' ' + std::to_string(count.count);
    }
    return text;
}

// The log is read to its end here and no reference to it is kept, so the caller may close it once
// the table exists.
CHistoryTable::CHistoryTable(CByteSource& log, std::string_view logName, std::string reportFolder)
    : m_strFolder(std::move(reportFolder))
{
    // The history's lines as ReadRunHistory reads them, each also followed for the kept files.
    RunHistory history;
    CImportChanges changes(m_strFolder);
    const RunLogLinesEnd end = ForEachRunLogBlock(log, [&](std::string_view block) {
        ForEachLineOfBlock(block, [&](std::string_view line) {
            if (std::optional<RunLogEntry> entry = ParseRunLogLine(line))
            {
                // Must come before the push_back, which moves the entry away. Runs are handed over
                // in the log's order, oldest first, as the reversal below expects.
                changes.Run(*entry, line);
                history.runs.push_back(std::move(*entry));
            }
            else if (!IsPlacingLine(line)) // the line before a placement, which its run's line follows
                ++history.unreadableLines;
        });
    });
    history.lastLineCut = end.lastLineCut;
    history.error = end.error;
    m_runs = std::move(history.runs);
    // Runs and changes are reversed alike, so that index 0 is the newest run in both. Reversing
    // only one would show a run beside another run's replaced file.
    std::reverse(m_runs.begin(), m_runs.end());
    m_changes = changes.Changes();
    std::reverse(m_changes.begin(), m_changes.end());
    const std::string name(logName);
    // A read error takes precedence over the empty history: with no runs and an error, the note
    // must not claim that nothing is on record.
    if (history.error)
        m_note = "The history " + name + " could not be read to its end: " + SystemReasonText(history.error);
    else if (m_runs.empty())
        m_note = "No run is on record in " + name + ".";
    if (history.unreadableLines > 0)
    {
        if (!m_note.empty())
            m_note += ' ';
        // One unreadable line gives "1 line of 'x' could not be read and is not shown."; two give
        // "2 lines of 'x' could not be read and are not shown."
        m_note += std::to_string(history.unreadableLines) +
                  (history.unreadableLines == 1 ? " line of " : " lines of ") + name + " could not be read and " +
                  (history.unreadableLines == 1 ? "is" : "are") + " not shown.";
    }
    if (history.lastLineCut)
    {
        if (!m_note.empty())
            m_note += ' ';
        m_note += "Its last line was cut short (a run that ended while writing it) and is not shown.";
    }
}

// The cases follow the order of kRunColumns and must change with it. The run index is not checked,
// so it has to be below RunCount(); an unknown column gives an empty cell.
std::string CHistoryTable::RunCell(std::size_t run, std::size_t column) const
{
    const RunLogEntry& entry = m_runs[run];
    switch (column)
    {
    case 0:
        return ShortTime(entry.time);
    case 1:
        return VisibleUtf8(entry.user);
    case 2:
        return VisibleUtf8(entry.host);
    case 3:
        return std::to_string(entry.reports.size());
    case 4:
        return std::to_string(RecordsOfRun(entry));
    case 5:
        return m_changes[run].putBack.empty() ? entry.outcome : entry.outcome + ": put back " + m_changes[run].putBack;
    case 6:
        return m_changes[run].replaced;
    default:
        return {};
    }
}

// Plain concatenation, which is why the folder must end in its separator.
std::string CHistoryTable::KeptPath(std::size_t run) const
{
    const std::string& name = m_changes[run].keptName;
    return name.empty() ? std::string() : m_strFolder + name;
}

std::string CHistoryTable::ReportCell(std::size_t run, std::size_t report, std::size_t column) const
{
    const RunLogReport& entry = m_runs[run].reports[report];
    switch (column)
    {
    case 0:
        return VisibleUtf8(entry.path);
    case 1:
        // A report without a recorded size gets a blank cell, which keeps it apart from a size of
        // 0.
        return entry.size ? std::to_string(*entry.size) : std::string();
    case 2:
        return ShortTime(entry.modified);
    case 3:
        return std::to_string(entry.records);
    case 4:
        return CountsText(entry.warnings);
    case 5:
        return CountsText(entry.problems);
    default:
        return {};
    }
}

// Resolves the folder just as ReadFolderHistory does, so both arrive at the same log.
std::string FolderHistoryPath(const std::string& reportFolder)
{
    BatchRequest request;
    request.reportFolder = reportFolder;
    const std::variant<ImportLocation, BatchProblem> location = ResolveImportLocation(request);
    if (!std::holds_alternative<ImportLocation>(location))
        return {};
    return std::get<ImportLocation>(location).runLogPath;
}

CHistoryTable ReadFolderHistory(const std::string& reportFolder)
{
    BatchRequest request;
    request.reportFolder = reportFolder;
    const std::variant<ImportLocation, BatchProblem> location = ResolveImportLocation(request);
    if (!std::holds_alternative<ImportLocation>(location))
        return CHistoryTable("No report folder is chosen, so there is no history to show.");
    const std::string& path = std::get<ImportLocation>(location).runLogPath;
    const std::string name = "'" + VisiblePath(path) + "'";
    CReportFile log(nullptr);
    const CReportFile::Opening opening = log.Open(path);
    switch (opening.opened)
    {
    case CReportFile::Opened::Regular:
        // Passes the resolved folder, not the argument, since KeptPath appends file names to it.
        return CHistoryTable(log, name, std::get<ImportLocation>(location).reportFolder);
    case CReportFile::Opened::Failed:
        // A log that does not exist yet reads like an empty one, in the constructor's own words,
        // not as a failure.
        if (NothingAtPath(opening.error))
            return CHistoryTable("No run is on record in " + name + ".");
        return CHistoryTable("The history " + name + " could not be read: " + SystemReasonText(opening.error));
    case CReportFile::Opened::Directory:
    case CReportFile::Opened::NotRegular:
        break;
    }
    return CHistoryTable("The history " + name + " is not a regular file and is not read.");
}

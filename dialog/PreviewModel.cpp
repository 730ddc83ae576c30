// The dialogs' preview: the shared table of batch/PreviewRun, and the texts around it.
#include "dialog/PreviewModel.h"

#include "batch/BatchProblem.h"
#include "codec/TextTable.h"
#include "dialog/ConverterState.h"
#include "platform/Files.h"
#include "platform/PathSeparator.h"

#include <algorithm>
#include <utility>

namespace
{
BatchRequest RequestOf(const std::vector<std::string>& reportPaths, const std::string& databaseFolder,
                       NamingChoice naming)
{
    BatchRequest request;
    request.reportPaths = reportPaths; // packed into the request's own list
    request.databaseFolder = databaseFolder;
    request.naming = naming;
    return request;
}
} // namespace

// Packs the arguments into a request and delegates, so both constructors share one path. The
// request names no report folder, which leaves it to be derived from the first report.
CPreviewModel::CPreviewModel(const std::vector<std::string>& reportPaths, const std::string& databaseFolder,
                             NamingChoice naming)
    : CPreviewModel(RequestOf(reportPaths, databaseFolder, naming))
{}

CPreviewModel::CPreviewModel(const BatchRequest& request)
    : m_reportPaths(request.reportPaths.Strings()), m_strReportFolder(request.reportFolder)
{
    // The fallback takes everything before the first report's file name. It serves only the
    // suggested CSV path; the preview below gets the request unchanged, with its folder still
    // empty.
    if (m_strReportFolder.empty() && !m_reportPaths.empty())
        m_strReportFolder = m_reportPaths.front().substr(0, NameStartOf(m_reportPaths.front()));
    m_result = PreviewReports(request);
}

std::string CPreviewModel::Title() const
{
    if (m_reportPaths.size() == 1)
        return "Preview of " + PreviewReportName(m_reportPaths.front());
    return "Preview of " + std::to_string(m_reportPaths.size()) + " reports";
}

// Builds the lines in a fixed order: the fill lines, one line of counts, then one for each
// problem.
std::string CPreviewModel::Note() const
{
    const CPreviewTable& table = m_result.table;
    std::string note;
    const auto line = [&note](const std::string& text) {
        if (!note.empty())
            note += '\n';
        note += text;
    };
    for (const std::string& fill : table.FillLines())
        line(fill);
    const std::int64_t rows = table.TotalRows();
    std::string count = std::to_string(rows) + (rows == 1 ? " record" : " records");
    // Warnings that were counted but not kept are added, so the number is the full total. One
    // record with two warnings reads "1 record; 2 warnings, the rows they concern marked; nothing
    // is written."
    const std::size_t warnings = m_result.checks.warnings.size() + m_result.checks.warningsNotKept;
    if (warnings > 0)
        count += "; " + std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings") +
                 ", the rows they concern marked";
    count += "; nothing is written.";
    if (const std::string limit = table.LimitNote(); !limit.empty())
        count += " " + limit;
    line(count);
    for (const BatchProblem& problem : m_result.checks.problems)
        line(BatchProblemText(problem));
    return note;
}

// Rows are copied in the order given, and one given twice is copied twice. If all the given rows
// are out of range, the heading alone is returned.
std::string CPreviewModel::CopyText(const std::vector<std::size_t>& rows) const
{
    const CPreviewTable& table = m_result.table;
    // Asking for no rows still yields the heading, which the selected rows are then appended to.
    TextRows cells = table.Rows(0, 0);
    if (rows.empty())
        cells = table.Rows(0, table.RowCount());
    for (const std::size_t row : rows)
    {
        // Each call returns the heading at index 0 and the wanted row at index 1. The range check
        // comes first because index 1 exists only for a row the table has.
        if (row < table.RowCount())
            cells.push_back(table.Rows(row, 1)[1]);
    }
    std::string text;
    for (const char c : TabSeparatedText(cells))
    {
        // A CR goes in before each LF, the line end that the text table uses.
        if (c == '\n')
            text += '\r';
        text += c;
    }
    return text;
}

std::optional<DialogMessage> CPreviewModel::SaveCsv(const std::string& path, const CsvFormat& format) const
{
    const std::error_code error = WriteFileBytes(path, CsvBytes(format));
    if (!error)
        return std::nullopt;
    DialogMessage message;
    message.caption = kProgramCaption;
    message.text = "The CSV file " + VisiblePath(path) + " could not be written: " + SystemReasonText(error);
    message.icon = MessageIcon::Warning;
    return message;
}

// Only the last extension is replaced: "A.B.rtf" becomes "A.B.csv". Without reports the name is
// "preview.csv".
std::string CPreviewModel::SuggestedCsvName() const
{
    std::string name = m_reportPaths.empty() ? std::string("preview") : PreviewReportName(m_reportPaths.front());
    const std::size_t dot = name.rfind('.');
    // A dot at the very start is part of the name, not an extension; cutting there would leave
    // nothing before ".csv".
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name + ".csv";
}

std::string CPreviewModel::SuggestedCsvPath() const
{
    return JoinedPath(m_strReportFolder, SuggestedCsvName());
}

std::vector<std::string> ReportsToPreview(const CConverterState& state, const std::vector<std::size_t>& selected)
{
    if (selected.empty())
        return state.m_listReports;
    // Sorted and freed of duplicates in a copy, since views may report a selection in any order.
    // With five reports, positions 4, 1, 4, 9 give the reports at 1 and 4.
    std::vector<std::size_t> positions = selected;
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    std::vector<std::string> reports;
    for (const std::size_t position : positions)
    {
        // Positions past the list's end are dropped. If none remains the result is empty; it does
        // not fall back to the whole list.
        if (position < state.m_listReports.size())
            reports.push_back(state.m_listReports[position]);
    }
    return reports;
}

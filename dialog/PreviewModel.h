#pragma once

// The preview of records as both dialogs show it, with no toolkit: the reports selected in
// the list, converted one after another into one table (see CPreviewTable), its columns and
// cells for a view that asks for them row by row, how each row is marked, the note above
// the table, and what Copy and "Save as CSV..." give.

#include "dialog/DialogMessage.h"
#include "preview/PreviewRun.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CConverterState;

class CPreviewModel
{
public:
    /// The preview of the given reports (full paths, in this order), with the database
    /// folder and the naming choice that a run would use.
    CPreviewModel(const std::vector<std::string>& reportPaths, const std::string& databaseFolder, NamingChoice naming);
    /// The preview of the request's reports as a run of it would convert them, the station
    /// file of its report folder included.
    explicit CPreviewModel(const BatchRequest& request);

    std::size_t ColumnCount() const { return m_result.table.ColumnCount(); }
    std::string ColumnName(std::size_t column) const { return m_result.table.ColumnName(column); }
    /// Whether the column's cells are aligned to the right (numbers).
    bool IsNumberColumn(std::size_t column) const { return m_result.table.IsNumberColumn(column); }
    std::size_t RowCount() const { return m_result.table.RowCount(); }
    std::string Cell(std::size_t row, std::size_t column) const { return m_result.table.Cell(row, column); }
    PreviewMark Mark(std::size_t row) const { return MarkOf(m_result.table.Flags(row)); }

    /// The window's title: "Preview of BRACKET-7.rtf", or "Preview of 3 reports".
    std::string Title() const;
    /// The text above the table, one line each: how the record fields are filled, how many
    /// rows there are and whether all are shown, the reports that could not be previewed,
    /// and the warnings' count.
    std::string Note() const;
    /// The heading and the rows at `rows` (in the table's order; all rows when empty),
    /// tab-separated, lines ending in CR LF as the clipboard wants them.
    std::string CopyText(const std::vector<std::size_t>& rows) const;
    std::string CsvBytes(const CsvFormat& format = {}) const { return m_result.table.CsvBytes(format); }
    /// Writes the CSV file in `format` (the user's locale's, see UserCsvFormat); what to tell
    /// the user when that failed, else nothing.
    std::optional<DialogMessage> SaveCsv(const std::string& path, const CsvFormat& format = {}) const;
    /// The file name that "Save as CSV..." offers: the first report's, ending in .csv.
    std::string SuggestedCsvName() const;
    /// Where "Save as CSV..." opens: that name in the report folder (the first report's folder
    /// when the request named none).
    std::string SuggestedCsvPath() const;

    const PreviewResult& Result() const { return m_result; }

private:
    std::vector<std::string> m_reportPaths;
    std::string m_strReportFolder;
    PreviewResult m_result;
};

/// The reports of the state's list at `selected` (positions, in list order; out of range ones
/// left out), or the whole list when nothing is selected: what "Preview records..." shows.
std::vector<std::string> ReportsToPreview(const CConverterState& state, const std::vector<std::size_t>& selected);

#pragma once

#include "codec/CsvText.h"
#include "codec/TextTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// What the flag column says of a row, as bits: the row's own warnings, and whether its
/// measured value lies outside the tolerance its heading gives.
enum PreviewFlag : std::uint16_t
{
    kFlagUnreadable = 1 << 0,     ///< the first number could not be read: four zeros written
    kFlagShortRow = 1 << 1,       ///< fewer numbers than the heading names columns
    kFlagDecimalComma = 1 << 2,   ///< the reading stopped at a decimal comma
    kFlagNulCut = 1 << 3,         ///< a NUL byte cut the row's line
    kFlagMended = 1 << 4,         ///< field-separator or CR bytes written as blanks
    kFlagEmptyName = 1 << 5,      ///< the variable name of the row's block is empty
    kFlagEscapeInName = 1 << 6,   ///< a name of the row's block holds RTF control words or escapes
    kFlagOutOfTolerance = 1 << 7, ///< MEAS outside NOMINAL-|-TOL| .. NOMINAL+|+TOL|
    kFlagOutOfRange = 1 << 8,     ///< a number beyond the range of a double: its field says inf
};

/// The flags that are warnings (all but out of tolerance).
inline constexpr std::uint16_t kWarningFlags = kFlagUnreadable | kFlagShortRow | kFlagDecimalComma | kFlagNulCut |
                                               kFlagMended | kFlagEmptyName | kFlagEscapeInName | kFlagOutOfRange;

/// The words of the flags, "; " between them; empty for none.
std::string PreviewFlagText(std::uint16_t flags);

/// How a row is marked in a view: a warning outweighs an out-of-tolerance value.
enum class PreviewMark
{
    None,
    Warning,
    OutOfTolerance,
};

constexpr PreviewMark MarkOf(std::uint16_t flags)
{
    if ((flags & kWarningFlags) != 0)
        return PreviewMark::Warning;
    return (flags & kFlagOutOfTolerance) != 0 ? PreviewMark::OutOfTolerance : PreviewMark::None;
}

/// The records of one or more reports as a table, one row per axis row, in UTF-8: the report,
/// the line, part, dimension, feature and axis, the report's own columns under the names of
/// its headings, the four number fields of the DIM2 record as the import file gets them, and
/// the flags. Where blocks name their columns differently, a column is made for every name
/// (a name that a heading repeats gives a column for each time), in the order the names first
/// appear, and each row stands under the names of its own block's heading; a block without
/// names, and the words of a row beyond its heading, fill "column 1", "column 2", ... by
/// position. The table keeps at most kRowLimit rows (and kTextLimit bytes of their text); it
/// counts every row beyond them.
class CPreviewTable
{
public:
    static constexpr std::size_t kRowLimit = 100000;
    static constexpr std::size_t kTextLimit = 64u << 20;
    static constexpr std::array<std::string_view, 6> kLeadingColumns{"report",    "line",    "part",
                                                                     "dimension", "feature", "axis"};
    static constexpr std::array<std::string_view, 4> kFieldColumns{"field 1", "field 2", "field 3", "field 4"};
    static constexpr std::string_view kFlagColumn = "flag";

    /// A block of rows: where they come from and which column each of their words goes to.
    struct Block
    {
        std::size_t report = 0;
        std::string part;
        std::string dimension;
        std::string feature;
        std::vector<std::size_t> columnOfWord; ///< a report column for each named word
    };
    /// One axis row. Its texts are held in one string, each ended by a NUL (which no line
    /// holds): the axis label, the words, then the four fields.
    struct Row
    {
        std::int64_t line = 0;
        std::uint32_t block = 0;
        std::uint16_t words = 0;
        std::uint16_t flags = 0;
        bool bAsPrinted = false; ///< a row that could not be read: its one word is its text
        std::string texts;
    };

    /// A report of the table, by the name it is shown with; gives its number.
    std::size_t AddReport(std::string shownName);
    /// The report column of the `occurrence`th (from 1) name `name` of a heading: the one
    /// there is, or a new one at the end.
    std::size_t ReportColumn(std::string_view name, std::size_t occurrence);
    /// The report column of word `position` (from 0) of a row beyond its heading's names.
    std::size_t PositionColumn(std::size_t position);
    /// The report column "row as printed", where a row that could not be read shows its text.
    std::size_t AsPrintedColumn();
    static constexpr std::string_view kAsPrintedColumn = "row as printed";
    std::uint32_t AddBlock(Block block);
    /// Takes a row while the table has room; gives false, and counts it, when it has none.
    bool AddRow(Row row);
    /// Counts a row that was not offered to AddRow.
    void CountRow() { ++m_nTotalRows; }
    /// Whether the table has room for another row.
    bool HasRoom() const { return m_rows.size() < kRowLimit && m_nTextBytes < kTextLimit; }
    /// A line of the note on how the records' fields are filled (see FillLines).
    void AddFillLine(std::string line);
    /// Sets a row's flags after it was added (a mend is told after its row).
    void AddFlags(std::size_t row, std::uint16_t flags) { m_rows[row].flags |= flags; }

    std::size_t ColumnCount() const
    {
        return kLeadingColumns.size() + m_reportColumns.size() + kFieldColumns.size() + 1;
    }
    std::string ColumnName(std::size_t column) const;
    /// Whether a column holds numbers (a view aligns them to the right).
    bool IsNumberColumn(std::size_t column) const;
    std::size_t RowCount() const { return m_rows.size(); }
    /// Every row the reports gave, also those the table does not keep.
    std::int64_t TotalRows() const { return m_nTotalRows; }
    std::string Cell(std::size_t row, std::size_t column) const;
    std::uint16_t Flags(std::size_t row) const { return m_rows[row].flags; }
    /// How the records' four fields are filled, one line for each heading: "Under the heading
    /// NOMINAL +TOL -TOL MEAS DEV: field 1 holds +TOL, fields 2 and 3 hold -TOL, field 4 holds
    /// NOMINAL; MEAS and DEV are in no field".
    const std::vector<std::string>& FillLines() const { return m_fillLines; }
    /// "Rows 1 to 100,000 of 2,500,000 are shown." when the table does not keep every row;
    /// empty when it does.
    std::string LimitNote() const;

    /// The heading and the rows first to first + count (cut at the table's end), as cells.
    TextRows Rows(std::size_t first, std::size_t count) const;
    /// The whole table as CSV (RFC 4180) in `format`: UTF-8 with a byte order mark, CR LF line
    /// ends, the header row's names plain, the cells of number columns that are numbers without
    /// blanks and with the format's decimal mark, and text that a spreadsheet would take for a
    /// formula guarded by an apostrophe.
    std::string CsvBytes(const CsvFormat& format = {}) const;

private:
    std::vector<std::string> m_reports;
    std::vector<std::pair<std::string, std::size_t>> m_reportColumns; ///< name and occurrence
    std::vector<Block> m_blocks;
    std::vector<Row> m_rows;
    std::vector<std::string> m_fillLines;
    std::size_t m_nTextBytes = 0;
    std::int64_t m_nTotalRows = 0;
};

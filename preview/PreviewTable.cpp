// The preview's table: rows kept compact (one string of texts each), cells made when asked.
#include "preview/PreviewTable.h"

#include "codec/CsvText.h"
#include "codec/Utf8.h"

#include <algorithm>
#include <utility>

namespace
{
/// How many fill lines the note names; further headings are counted in one more line.
constexpr std::size_t kFillLineLimit = 8;

/// The text at `index` of the NUL-ended texts.
std::string_view TextAt(const std::string& texts, std::size_t index)
{
    // Skips `index` NULs and takes what stands before the next one: in "X", "1.5", "2" with their
    // NULs, index 1 starts at offset 2 and gives "1.5". The view points into `texts`, so it must
    // not outlive that string.
    std::size_t begin = 0;
    for (std::size_t i = 0; i < index; ++i)
    {
        begin = texts.find('\0', begin);
        if (begin == std::string::npos)
            return {};
        ++begin;
    }
    // A text counts only with its closing NUL. An index past the last text starts at the string's
    // end, finds no NUL and gives an empty view.
    const std::size_t end = texts.find('\0', begin);
    if (end == std::string::npos)
        return {};
    return std::string_view(texts).substr(begin, end - begin);
}

/// 2500000 as "2,500,000".
std::string Grouped(std::int64_t value)
{
    std::string digits = std::to_string(value);
    // The position is signed so that a number of fewer than four digits starts at zero or below
    // and gets no comma. For 2500000 the commas go in at 4 and then at 1; working from the right
    // keeps the positions still to come valid.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    return digits;
}
} // namespace

std::string PreviewFlagText(std::uint16_t flags)
{
    // The order here is the order of the words in the cell, not that of the bits. A bit without an
    // entry adds no words.
    static constexpr std::pair<std::uint16_t, std::string_view> kWords[] = {
        {kFlagUnreadable, "could not be read; written as four zeros"},
        {kFlagShortRow, "fewer numbers than the heading names"},
        {kFlagDecimalComma, "decimal comma; read up to the comma"},
        {kFlagOutOfRange, "number out of range; written as inf"},
        {kFlagNulCut, "a NUL byte cut the line"},
        {kFlagMended, "field-separator or CR bytes written as blanks"},
        {kFlagEmptyName, "empty variable name"},
        {kFlagEscapeInName, "RTF control words or escapes in a name"},
        {kFlagOutOfTolerance, "out of tolerance"},
    };
    std::string text;
    for (const auto& [flag, words] : kWords)
    {
        if ((flags & flag) == 0)
            continue;
        if (!text.empty())
            text += "; ";
        text += words;
    }
    return text;
}

std::size_t CPreviewTable::AddReport(std::string shownName)
{
    // The number is an index that blocks keep in `report`; reports are only appended, so it stays
    // valid.
    m_reports.push_back(std::move(shownName));
    return m_reports.size() - 1;
}

std::size_t CPreviewTable::ReportColumn(std::string_view name, std::size_t occurrence)
{
    // Name and occurrence together are the key: a heading "A B A" asks for (A, 1), (B, 1) and (A,
    // 2) and so gets three columns, and the next heading with an A shares the first. Columns are
    // only appended, so the indexes kept in `columnOfWord` stay right. They count from the first
    // report column, not from the table's first column.
    const auto found = std::find_if(m_reportColumns.begin(), m_reportColumns.end(), [&](const auto& column) {
        return column.first == name && column.second == occurrence;
    });
    if (found != m_reportColumns.end())
        return static_cast<std::size_t>(found - m_reportColumns.begin());
    m_reportColumns.emplace_back(std::string(name), occurrence);
    return m_reportColumns.size() - 1;
}

std::size_t CPreviewTable::PositionColumn(std::size_t position)
{
    // Cell builds the same name, with occurrence 1, to find the words beyond a heading; the two
    // must change together.
    return ReportColumn("column " + std::to_string(position + 1), 1);
}

std::size_t CPreviewTable::AsPrintedColumn()
{
    return ReportColumn(kAsPrintedColumn, 1);
}

std::uint32_t CPreviewTable::AddBlock(Block block)
{
    m_blocks.push_back(std::move(block));
    return static_cast<std::uint32_t>(m_blocks.size() - 1);
}

bool CPreviewTable::AddRow(Row row)
{
    // Counted before the check for room, so a refused row is in the total already; calling
    // CountRow for it as well would count it twice.
    ++m_nTotalRows;
    // Once the table is full it stays full, as neither the rows nor the text bytes ever shrink.
    // The row's own text is not part of the check, so the last row taken may carry the total past
    // kTextLimit.
    if (!HasRoom())
        return false;
    // The size must be read before the row is moved away.
    m_nTextBytes += row.texts.size();
    m_rows.push_back(std::move(row));
    return true;
}

void CPreviewTable::AddFillLine(std::string line)
{
    // Headings that fill the fields alike give the same line, which is kept once.
    if (std::find(m_fillLines.begin(), m_fillLines.end(), line) != m_fillLines.end())
        return;
    if (m_fillLines.size() < kFillLineLimit)
    {
        m_fillLines.push_back(std::move(line));
        return;
    }
    // This adds the ninth line; from then on the size is past the limit and further lines change
    // nothing.
    if (m_fillLines.size() == kFillLineLimit)
        m_fillLines.emplace_back("and further headings");
}

std::string CPreviewTable::ColumnName(std::size_t column) const
{
    // The column number is brought down section by section. With two report columns, 0 to 5 are
    // the leading ones, 6 and 7 the report's, 8 to 11 the fields and 12 the flag.
    if (column < kLeadingColumns.size())
        return std::string(kLeadingColumns[column]);
    column -= kLeadingColumns.size();
    if (column < m_reportColumns.size())
        return m_reportColumns[column].first;
    column -= m_reportColumns.size();
    if (column < kFieldColumns.size())
        return std::string(kFieldColumns[column]);
    return std::string(kFlagColumn);
}

bool CPreviewTable::IsNumberColumn(std::size_t column) const
{
    if (column >= kLeadingColumns.size() && column - kLeadingColumns.size() < m_reportColumns.size() &&
        m_reportColumns[column - kLeadingColumns.size()].first == kAsPrintedColumn)
        return false; // a row's text as printed
    // Column 1 is the line number. The last column, the flag, is left out by `column + 1 <
    // ColumnCount()`.
    return column == 1 || (column >= kLeadingColumns.size() && column + 1 < ColumnCount());
}

std::string CPreviewTable::Cell(std::size_t row, std::size_t column) const
{
    // Neither index is checked: `row` must be below RowCount(), and the row's block must be a
    // number that AddBlock gave.
    const Row& cells = m_rows[row];
    const Block& block = m_blocks[cells.block];
    // The cases follow the order of kLeadingColumns, and the subtraction below relies on its size;
    // a new leading column needs its own case here.
    switch (column)
    {
    case 0:
        return m_reports[block.report];
    case 1:
        return std::to_string(cells.line);
    case 2:
        return block.part;
    case 3:
        return block.dimension;
    case 4:
        return block.feature;
    case 5:
        return std::string(TextAt(cells.texts, 0));
    default:
        break;
    }
    column -= kLeadingColumns.size();
    if (column < m_reportColumns.size())
    {
        if (cells.bAsPrinted)
        {
            // A row that could not be read shows its text in this one column and leaves the other
            // report columns empty.
            const bool bHere = m_reportColumns[column].first == kAsPrintedColumn && m_reportColumns[column].second == 1;
            return bHere && cells.words > 0 ? std::string(TextAt(cells.texts, 1)) : std::string();
        }
        // The word that stands in this column: under a heading's name, or by its position.
        for (std::size_t word = 0; word < cells.words; ++word)
        {
            // With three names in the heading and four words in the row, words 0 to 2 go by
            // `columnOfWord`, while word 3 belongs to "column 4" and is text 4, after the axis
            // label.
            const bool named = word < block.columnOfWord.size();
            if (named ? block.columnOfWord[word] == column
                      : m_reportColumns[column].second == 1 &&
                            m_reportColumns[column].first == "column " + std::to_string(word + 1))
                return std::string(TextAt(cells.texts, 1 + word));
        }
        // No word belongs here: the column comes from another heading, or the row has fewer words
        // than its heading has names.
        return {};
    }
    column -= m_reportColumns.size();
    // The fields follow the axis label and the words, so with five words field 1 is text 6.
    // `words` must therefore match the number of word texts stored.
    if (column < kFieldColumns.size())
        return std::string(TextAt(cells.texts, 1 + cells.words + column));
    return PreviewFlagText(cells.flags);
}

std::string CPreviewTable::LimitNote() const
{
    if (static_cast<std::int64_t>(m_rows.size()) >= m_nTotalRows)
        return {};
    return "Rows 1 to " + Grouped(static_cast<std::int64_t>(m_rows.size())) + " of " + Grouped(m_nTotalRows) +
           " are shown.";
}

TextRows CPreviewTable::Rows(std::size_t first, std::size_t count) const
{
    TextRows rows;
    std::vector<std::string>& heading = rows.emplace_back();
    for (std::size_t column = 0; column < ColumnCount(); ++column)
        heading.push_back(ColumnName(column));
    // Both limits keep the unsigned arithmetic from wrapping. Of 100 rows, first 95 and count 10
    // end at 100; first 120 leaves nothing to take, so the end is 120 and only the heading is
    // returned.
    const std::size_t end = first + std::min(count, m_rows.size() - std::min(first, m_rows.size()));
    for (std::size_t row = first; row < end; ++row)
    {
        std::vector<std::string>& cells = rows.emplace_back();
        for (std::size_t column = 0; column < ColumnCount(); ++column)
            cells.push_back(Cell(row, column));
    }
    return rows;
}

std::string CPreviewTable::CsvBytes(const CsvFormat& format) const
{
    std::string out(kUtf8ByteOrderMark);
    const auto endRecord = [&out] { out += "\r\n"; };
    for (std::size_t column = 0; column < ColumnCount(); ++column)
    {
        if (column > 0)
            out += format.separator;
        AppendCsvHeadingField(out, ColumnName(column), format.separator);
    }
    endRecord();
    // Worked out once for each column, since the answer is the same for every row and needs a
    // comparison of names.
    std::vector<bool> numbers(ColumnCount());
    for (std::size_t column = 0; column < ColumnCount(); ++column)
        numbers[column] = IsNumberColumn(column);
    // Only the rows kept are written; those that were merely counted are not in the CSV.
    for (std::size_t row = 0; row < m_rows.size(); ++row)
    {
        for (std::size_t column = 0; column < ColumnCount(); ++column)
        {
            if (column > 0)
                out += format.separator;
            if (numbers[column])
                AppendCsvNumberField(out, Cell(row, column), format);
            else
                AppendCsvTextField(out, Cell(row, column), format.separator);
        }
        endRecord();
    }
    return out;
}

/*
 * Lays out rows of cells as text, either in aligned columns or with tabs between cells. The
 * aligned form measures first and writes after: WidenColumns raises each width to the widest cell,
 * then the rows are padded to these widths. Both forms write cells through AppendCellText, which
 * keeps a cell on one line.
 */
#include "codec/TextTable.h"

#include "codec/Utf8.h"

#include <algorithm>
#include <cstddef>

namespace
{
/// Characters of UTF-8 text; a byte that is no part of valid UTF-8 counts as one.
std::size_t CharacterCount(const std::string& text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count)
        at += std::max<std::size_t>(1, Utf8SequenceLength(text, at));
    return count;
}

void AppendCellText(std::string& out, const std::string& cell)
{
    // One byte replaces one byte, so the widths counted on the unchanged cell still fit.
    for (const char c : cell)
        out += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
}
} // namespace

void WidenColumns(const TextRows& rows, std::vector<std::size_t>& widths)
{
    for (const auto& row : rows)
    {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (std::size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], CharacterCount(row[column]));
    }
}

std::string AlignedTableText(const TextRows& rows)
{
    return AlignedTableText(rows, {});
}

std::string AlignedTableText(const TextRows& rows, const std::vector<std::size_t>& atLeast)
{
    // Widening the copy with these same rows makes each width at least the cell's count, so the
    // unsigned subtraction in the padding below cannot wrap.
    std::vector<std::size_t> widths = atLeast;
    WidenColumns(rows, widths);
    std::string out;
    for (const auto& row : rows)
    {
        std::string line;
        for (std::size_t column = 0; column < row.size(); ++column)
        {
            if (column > 0)
                line += "  ";
            AppendCellText(line, row[column]);
            if (column + 1 < row.size())
                line.append(widths[column] - CharacterCount(row[column]), ' ');
        }
        // Empty cells at the end of a row leave padding and separators behind.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line;
        out += '\n';
    }
    return out;
}

std::string TabSeparatedText(const TextRows& rows)
{
    std::string out;
    for (const auto& row : rows)
    {
        for (std::size_t column = 0; column < row.size(); ++column)
        {
            if (column > 0)
                out += '\t';
            AppendCellText(out, row[column]);
        }
        out += '\n';
    }
    return out;
}

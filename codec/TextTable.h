#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// Rows of cells in UTF-8, the first row the heading.
using TextRows = std::vector<std::vector<std::string>>;

/// The rows as a terminal shows them: each column as wide as its widest cell (counted in
/// characters), two blanks between columns, no blanks at a line's end; lines end in "\n".
std::string AlignedTableText(const TextRows& rows);

/// Widens `widths` (one a column, grown as needed) to the widest cell of each column of the
/// rows, as AlignedTableText measures them, so that a long table can be measured in pieces.
void WidenColumns(const TextRows& rows, std::vector<std::size_t>& widths);

/// AlignedTableText with every column as wide as `widths` says (or its widest cell, if wider):
/// the pieces of a long table, measured with WidenColumns, line up with one another.
std::string AlignedTableText(const TextRows& rows, const std::vector<std::size_t>& widths);

/// The rows as a program reads them: cells separated by tabs, lines ending in "\n"; a tab or
/// line break inside a cell is written as a blank.
std::string TabSeparatedText(const TextRows& rows);

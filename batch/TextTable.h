#pragma once

#include <string>
#include <vector>

/// Rows of cells in UTF-8, the first row the heading.
using TextRows = std::vector<std::vector<std::string>>;

/// The rows as a terminal shows them: each column as wide as its widest cell (counted in
/// characters), two blanks between columns, no blanks at a line's end; lines end in "\n".
std::string AlignedTableText(const TextRows& rows);

/// The rows as a program reads them: cells separated by tabs, lines ending in "\n"; a tab or
/// line break inside a cell is written as a blank.
std::string TabSeparatedText(const TextRows& rows);

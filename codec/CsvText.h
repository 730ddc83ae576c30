#pragma once

#include <string>
#include <string_view>

/// How a CSV file separates its fields and writes the decimal point of its numbers: a
/// spreadsheet reads the file as numbers only in its own locale's conventions (";" and ","
/// where the decimal mark is a comma).
struct CsvFormat
{
    char separator = ',';
    char decimalMark = '.';

    bool operator==(const CsvFormat&) const = default;
};

/// Appends one field of a CSV record (RFC 4180): quoted, with its quotes doubled, when it holds
/// the separator, a quote or a line break; as it is otherwise.
void AppendCsvField(std::string& out, std::string_view field, char separator = ',');

/// Appends a field of text that came from a report. Text that a spreadsheet would take for a
/// formula (it begins with =, +, -, @, a tab or a CR and is no number) gets a leading
/// apostrophe, so that opening the file runs nothing a report's author wrote.
void AppendCsvTextField(std::string& out, std::string_view text, char separator = ',');

/// Appends a column name of the header row: plain, so that names such as +TOL and -TOL read as
/// they are, unless it begins with =, @, a tab or a CR, which no column name does and a
/// spreadsheet would run.
void AppendCsvHeadingField(std::string& out, std::string_view name, char separator = ',');

/// Appends a cell of a number column: a decimal number ("   1.512500", "-0.0500") without the
/// blanks around it and with the format's decimal mark, so that the spreadsheet takes it as a
/// number; anything else as a text field.
void AppendCsvNumberField(std::string& out, std::string_view text, const CsvFormat& format);

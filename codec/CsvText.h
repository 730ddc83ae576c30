#pragma once

#include <string>
#include <string_view>

/// Appends one field of a CSV record (RFC 4180): quoted, with its quotes doubled, when it holds
/// a comma, a quote or a line break; as it is otherwise.
void AppendCsvField(std::string& out, std::string_view field);

/// Appends a field of text that came from a report. Text that a spreadsheet would take for a
/// formula (it begins with =, +, -, @, a tab or a CR and is no number) gets a leading
/// apostrophe, so that opening the file runs nothing a report's author wrote.
void AppendCsvTextField(std::string& out, std::string_view text);

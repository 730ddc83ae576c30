#pragma once

#include <string>
#include <string_view>

/// Appends `text` to `out` as a JSON string with its quotes. Valid UTF-8 stays as it is; control
/// characters, quotes and backslashes are escaped; a byte that is not part of valid UTF-8 (a
/// report name in a Windows code page, say) is written as the character of the same number
/// (\u00XX), so that the line stays valid JSON and the name stays readable.
void AppendJsonString(std::string& out, std::string_view text);

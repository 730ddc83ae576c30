#pragma once

#include <string>
#include <string_view>

/// The code page that a report's header names with \ansicpgN; 0 when the bytes name none.
int AnsiCodePageOfReport(std::string_view header);

/// The characters that a piece of RTF text shows, as UTF-8: \'hh escapes are bytes of the
/// code page, \uN a Unicode character (its fallback characters, \ucN of them, one when not
/// said, skipped), \\ \{ \} the character itself; other control words and groups' braces
/// show nothing. A byte of 0x80 or above is a character of the code page.
std::string PlainTextOfRtf(std::string_view text, int codePage);

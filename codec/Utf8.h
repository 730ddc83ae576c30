#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// The byte order mark that editors on Windows put at the start of a UTF-8 text, and that a
/// spreadsheet needs at the start of a CSV file to read it as UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

/// Appends the UTF-8 bytes of a Unicode code point (at most 0x10FFFF).
void AppendUtf8(std::string& out, std::uint32_t codePoint);

/// The length of the valid UTF-8 sequence that starts at text[at] (1 for an ASCII byte), or 0
/// when none does: a stray continuation byte, an overlong form, a surrogate, a cut sequence.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

/// True when the bytes are well-formed UTF-8: no stray or missing continuation byte, no
/// overlong form, no surrogate and nothing beyond U+10FFFF. ASCII alone is UTF-8.
bool IsValidUtf8(std::string_view text);

/// The text as it is shown to the user: every control byte and every byte of no valid UTF-8
/// sequence written as \xHH (as "bad\xFF.rtf"), the rest as it is. A name shown so is told
/// apart from every name of real characters.
std::string VisibleUtf8(std::string_view text);

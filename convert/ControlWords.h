#pragma once

#include <string>
#include <string_view>

// The RTF control words that report lines are freed of: "\cf1", "\cf2" and "\par", each
// recognised by its backslash and the three bytes after it, in any case of the letters. A longer
// control word that begins with one of them ("\pard", "\cf10") loses only those four bytes.

/// True when `text` begins with one of the three control words.
bool BeginsWithControlWord(std::string_view text) noexcept;

/// `text` without the run of control words at its start, each with the whitespace behind it.
/// Only a prefix is ever removed, so the result is a view into `text`.
std::string_view SkipLeadingControlWords(std::string_view text) noexcept;

/// `text` with the control words removed from its first backslash on, up to the first
/// backslash that begins none of them; nothing is trimmed.
std::string RemoveControlWords(std::string_view text);

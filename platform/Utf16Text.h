#pragma once

// Windows: the program keeps names and texts as UTF-8 bytes and turns them into the system's
// UTF-16 only where it calls the system (Utf16Text-win32.cpp). What the statistics database
// reads (the two folders in the import file and the settings) is bytes in the ANSI code page.

#include <optional>
#include <string>
#include <string_view>

/// The UTF-8 text as UTF-16; a byte that is no UTF-8 becomes U+FFFD.
std::wstring Utf16Of(std::string_view utf8);

/// The UTF-16 text as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8Of(std::wstring_view utf16);

/// The UTF-8 text as bytes of the system's ANSI code page, as the ANSI functions and the
/// statistics database read them; none when a character has no place in that code page.
std::optional<std::string> AnsiOf(std::string_view utf8);

/// Bytes of the system's ANSI code page as UTF-8.
std::string Utf8OfAnsi(std::string_view ansi);

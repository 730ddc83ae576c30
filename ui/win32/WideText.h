#pragma once

#include <string>
#include <string_view>

/// The text as UTF-16, its bytes read in the system's ANSI code page, as the ANSI functions
/// of the system read them. Empty for an empty text.
std::wstring Widened(std::string_view text);

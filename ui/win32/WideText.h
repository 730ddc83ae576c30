#pragma once

#include <string>
#include <string_view>

/// The program's UTF-8 text as UTF-16, for the system's wide functions. Empty for an empty
/// text.
std::wstring Widened(std::string_view text);

#pragma once

#include <string_view>

/// String 101: the menu entry that opens the About box.
inline constexpr unsigned kIdsAboutBox = 101;

/// The text of string resource `id`; empty when there is no such string.
std::string_view LoadResourceString(unsigned id);

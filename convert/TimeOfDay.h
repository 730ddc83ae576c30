#pragma once

#include <string>
#include <string_view>

/// Reads a report time "hour:minute:second [word]" (each number optionally signed, whitespace
/// allowed before a number but not before a colon) and, when all three numbers are read, stores
/// them in 24-hour form as "%2d:%2d:%2d" in `result` and gives true. A word beginning with "P"
/// or "p" moves hours 1 to 11 into the afternoon, one beginning with "A" or "a" makes hour 12
/// midnight (0); every other hour stays as read. Gives false, leaving `result` alone, when not
/// all three numbers can be read or one lies outside the signed 32-bit range.
bool FormatTime24(std::string_view text, std::string& result);

#pragma once

#include <string>
#include <string_view>

/// Reads the bytes (up to their first NUL) as one text from start to end with the engine's
/// axis-row number reader and, side by side, with strtod: at every place both must take the
/// same bytes, and where a number is read its "%12.6lf" field from the engine must equal
/// snprintf's of the double strtod gives. Where no number begins, both move on by one byte.
/// Returns an empty string when all holds, else the first difference. Needs the "C" locale.
std::string CheckNumberPath(std::string_view bytes);

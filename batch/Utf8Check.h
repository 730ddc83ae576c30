#pragma once

#include <string_view>

/// The byte order mark that editors on Windows put at the start of a UTF-8 text.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

/// True when the bytes are well-formed UTF-8: no stray or missing continuation byte, no
/// overlong form, no surrogate and nothing beyond U+10FFFF. ASCII alone is UTF-8.
bool IsValidUtf8(std::string_view text);

#pragma once

#include <string_view>

/// The classic pattern of every file: also a name without a dot.
inline constexpr std::string_view kEveryFilePattern = "*.*";

/// The pattern that picks the reports out of a folder, and its name as the file dialogs show it.
inline constexpr std::string_view kReportPattern = "*.rtf";
inline constexpr std::string_view kReportPatternDisplay = "RTF (*.RTF)";

/// True when the file name matches the classic pattern, ASCII letters in either case: "*"
/// stands for any run of bytes, "?" for one byte, and "*.*" for every name.
bool MatchesPattern(std::string_view name, std::string_view pattern);

/// True when the name holds a wildcard of the classic patterns ("*" or "?").
bool HasWildcard(std::string_view name);

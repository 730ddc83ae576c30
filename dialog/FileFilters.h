#pragma once

#include "batch/NamePattern.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

/// One entry of a file dialog's type list: what the user reads, and which names it offers,
/// in the classic form ("*.*" is every file, also one without a dot).
struct FileFilter
{
    std::string_view display;
    std::string_view pattern;
};

/// "Browse": reports first, then every file.
inline constexpr std::array<FileFilter, 2> kReportFilters{{
    {kReportPatternDisplay, kReportPattern},
    {"All Files (*.*)", "*.*"},
}};

/// "DB Path": database files first, then every file.
inline constexpr std::array<FileFilter, 2> kDatabaseFilters{{
    {"DBD (*.DBD)", "*.dbd"},
    {"All Files (*.*)", "*.*"},
}};

/// The filters as one classic filter text, display texts and patterns separated by "|" and
/// ended by "||": "RTF (*.RTF)|*.rtf|All Files (*.*)|*.*||". A native file dialog wants each
/// "|" turned into a NUL byte.
std::string ClassicFilterText(std::span<const FileFilter> filters);

/// The pattern with every ASCII letter replaced by a set of both its cases ("*.rtf" gives
/// "*.[Rr][Tt][Ff]"), so that matching ignores case wherever patterns are case-sensitive.
/// "*.*" becomes "*": every file, as the classic pattern means.
std::string CaseFreePattern(std::string_view pattern);

/// The filter as a Qt name filter: the display text followed by the case-free pattern in
/// parentheses. Shown with its details hidden, the user reads the display text alone.
std::string QtNameFilter(const FileFilter& filter);

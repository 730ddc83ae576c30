#pragma once

// What a folder or a wildcard stands for as a list of reports, by one rule wherever it is
// given (a folder dropped on the dialog, a folder or a pattern on the command line): the
// regular files directly inside the folder whose names match, sorted by name (SortByName).
// Subfolders are not entered: a large tree must not pull in reports nobody saw.

#include "batch/ReportPaths.h"

#include <string>
#include <system_error>
#include <vector>

/// The reports of a folder or a pattern, or why it gave none.
struct FolderReports
{
    CReportPaths reports;  ///< full paths: the folder joined to each name, in order
    std::error_code error; ///< why the folder could not be read
};

/// The files directly inside the folder that the report pattern (*.rtf, letters in either
/// case) matches.
FolderReports ReportsInFolder(const std::string& folder);

/// The files that a pattern names: its last part (after the last separator) is matched against
/// the names of the files in the folder before it ("in\*.rtf", "PART-??.rtf", "Z:*.rtf"); the
/// folder part is taken as it stands, so a pattern without one gives bare names.
FolderReports ReportsMatchingPattern(const std::string& pattern);

/// The folder part of a pattern and the part after it, which holds the wildcard.
struct PatternParts
{
    std::string folder; ///< as written, with its separator; a drive alone ("Z:"); or empty
    std::string name;
};
PatternParts SplitPattern(const std::string& pattern);

#pragma once

// The rules that turn the files chosen in a file dialog (or dropped on the report list) into
// the report list, the report folder and the database folder. Paths are bytes with the
// platform's own separator.

#include "platform/PathSeparator.h"

#include <string>
#include <string_view>
#include <vector>

/// What an open-file dialog answers, in the classic form: one file gives its full path and
/// its name; several give their folder and their names.
struct ReportSelection
{
    /// One file: its full path. Several: their folder, without a trailing separator unless
    /// it is a root folder.
    std::string pathName;
    /// One file: its name with extension. Several: empty.
    std::string fileTitle;
    /// Several files: each name relative to pathName, in the order chosen. One file: empty.
    std::vector<std::string> names;
};

/// The folder part of a path: everything before its last separator, or the root folder
/// itself ("/", or a drive's root on Windows) with its separator; empty without a separator.
std::string DirectoryOf(std::string_view path);

/// The deepest folder that holds every one of the paths, as DirectoryOf gives folders.
std::string CommonFolder(const std::vector<std::string>& paths);

/// The classic answer for the chosen full paths, in the order chosen; empty for no path.
ReportSelection DescribeSelection(const std::vector<std::string>& chosenPaths);

/// The full paths of the selection, in order: the path name for one file, else each name
/// joined to the folder.
std::vector<std::string> SelectedPaths(const ReportSelection& selection);

/// The report folder that a selection gives: the path name less the length of the file
/// title, so one file gives its folder with the trailing separator and several give the
/// folder as the path name holds it.
std::string ReportFolderOf(const ReportSelection& selection);

/// The database folder from one chosen file: its folder with the trailing separator; the
/// file's own name is dropped.
std::string DatabaseFolderOf(std::string_view chosenFile);

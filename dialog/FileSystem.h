#pragma once

// The few questions the dialog asks the file system, answered by one file per platform
// (FileSystem-posix.cpp, FileSystem-win32.cpp). Paths are bytes: the system's own on POSIX,
// the ANSI code page on Windows.

#include <string>
#include <vector>

/// What a path names.
enum class PathKind
{
    Missing, ///< nothing there, or it cannot be looked at
    File,    ///< a regular file
    Folder,
    Other, ///< a pipe, device or socket
};

/// What the path names, following symbolic links.
PathKind KindOfPath(const std::string& path);

/// The names of the regular files directly inside the folder (not "." and "..", no folders),
/// in no particular order. False with the system's errno-style reason when the folder cannot
/// be read.
bool ListFilesInFolder(const std::string& folder, std::vector<std::string>& names, int& errorNumber);

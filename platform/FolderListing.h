#pragma once

// The few questions asked of folders and the kinds of files in them, answered by one file per
// platform (FolderListing-posix.cpp, FolderListing-win32.cpp). Paths are bytes: the system's
// own on POSIX, UTF-8 on Windows (looked at by their UTF-16 names).

#include <string>
#include <system_error>
#include <vector>

/// What a path names.
enum class PathKind
{
    Missing, ///< nothing there, or it cannot be looked at
    File,    ///< a regular file
    Folder,
    Other, ///< a pipe, device or socket
};

/// What the path names, following symbolic links. A device's name (Windows) is no business of
/// this call: it asks for the attributes only and opens nothing.
PathKind KindOfPath(const std::string& path);

/// Appends the names of the regular files directly inside the folder (not "." and "..", no
/// folders), in no particular order; gives why the folder could not be read. On Windows "Z:"
/// lists the current folder of drive Z.
std::error_code ListFilesInFolder(const std::string& folder, std::vector<std::string>& names);

/// Appends the names of the entries in `folder` (which ends in the separator) that begin with
/// `prefix`, "." and ".." left out; gives why the folder could not be listed.
std::error_code NamesInFolder(const std::string& folder, const std::string& prefix, std::vector<std::string>& names);

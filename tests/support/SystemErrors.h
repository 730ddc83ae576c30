#pragma once

// What the C runtime reports where POSIX systems and Windows differ.

#include <cerrno>
#include <cstring>
#include <string>

/// The error a folder gives when the C runtime opens it as a file, or a file is renamed over
/// it: EISDIR on POSIX systems, EACCES on Windows.
/// The error a path through a file, as if it were a folder, gives: ENOTDIR on POSIX systems,
/// ENOENT on Windows (the system's "path not found").
#ifdef _WIN32
inline constexpr int kFolderAsFileError = EACCES;
inline constexpr int kFileAsFolderError = ENOENT;
#else
inline constexpr int kFolderAsFileError = EISDIR;
inline constexpr int kFileAsFolderError = ENOTDIR;
#endif

/// Their texts as problem reports show them: "Is a directory", "Permission denied".
inline std::string FolderAsFileReason()
{
    return std::strerror(kFolderAsFileError);
}

inline std::string FileAsFolderReason()
{
    return std::strerror(kFileAsFolderError);
}

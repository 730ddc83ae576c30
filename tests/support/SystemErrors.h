#pragma once

// What the C runtime reports where POSIX systems and Windows differ.

#include <cerrno>
#include <cstring>
#include <string>

/// The error a folder gives when it is opened or removed as a file: EISDIR on POSIX systems,
/// EACCES from the Windows C runtime.
#ifdef _WIN32
inline constexpr int kFolderAsFileError = EACCES;
#else
inline constexpr int kFolderAsFileError = EISDIR;
#endif

/// Its text as problem reports show it: "Is a directory", "Permission denied".
inline std::string FolderAsFileReason()
{
    return std::strerror(kFolderAsFileError);
}

#pragma once

#include "batch/BatchProblem.h"
#include "batch/BatchRun.h"

#include <string>
#include <string_view>
#include <variant>

/// The import file's name within the report folder.
inline constexpr const char* kImportFileName = "QASTOR11.TMP";
/// The name the previous import file takes when a run puts a new one in place: one the
/// statistics database does not read, replaced by each run.
inline constexpr const char* kBackupFileName = "QASTOR11.TMP.previous";
/// The name of the lock file that the run holds for its whole length.
inline constexpr const char* kLockFileName = "QASTOR11.TMP.lock";

/// Where a run writes.
struct ImportLocation
{
    std::string reportFolder; ///< where the run's files are made, ending in a separator
    std::string importPath;   ///< the report folder followed by "QASTOR11.TMP"
    std::string backupPath;   ///< the report folder followed by kBackupFileName
    std::string lockPath;     ///< the report folder followed by kLockFileName
    std::string runLogPath;   ///< the report folder followed by kRunLogFileName
};

/// Where the request's run writes, or the problem that stops it before anything on disk is
/// touched: a blank report folder, a control byte in either folder, (Windows) a folder that
/// the ANSI code page cannot hold, or (POSIX) a report folder
/// whose trailing blanks, trimmed, would name another existing folder than the one given.
/// The report folder is trimmed on the right by the engine's whitespace rule (the six bytes
/// 0x09 to 0x0D and 0x20; leading whitespace stays) and given the platform's separator unless
/// its last byte is a separator already (the platform's, or "/", which Windows takes as well);
/// on Windows "Z:" becomes the full path of drive Z's current folder first.
ResolvedImportLocation ResolveImportLocation(const BatchRequest& request);

/// The database folder as the DIRECTORY line holds it: the ANSI code page's bytes on Windows
/// (ResolveImportLocation refuses a folder that code page cannot hold), the bytes themselves
/// on POSIX.
std::string ImportDatabaseFolder(const std::string& databaseFolder);

/// True when the folder holds nothing but whitespace bytes, so there is no place to write to.
bool IsBlankFolder(std::string_view reportFolder);

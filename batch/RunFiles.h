#pragma once

// The files of one batch run, on the platform's own file interface: the reports, read from one
// descriptor each up to the size they had when they were opened; the new import file, written
// into a temporary file of the run's own and renamed into place at the end; and the old import
// file, removed at the start. RunFiles-posix.cpp and RunFiles-win32.cpp implement it.

#include "batch/BatchRun.h"
#include "batch/FileIdentity.h"
#include "convert/ByteSink.h"
#include "convert/ByteSource.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

/// One report, opened for reading without blocking on a pipe and without becoming the
/// controlling terminal. Reads stop at the size the file had when it was opened; a byte found
/// behind that size counts as a change.
class CReportFile final : public CByteSource
{
public:
    enum class Opened
    {
        Regular,    ///< open and ready to be read
        Directory,  ///< a folder: not opened
        NotRegular, ///< a pipe, device or socket: not opened, nothing read from it
        Failed,     ///< the system refused; errorNumber says why
    };

    /// `stop` (may be null) is looked at before every read.
    explicit CReportFile(const StopFlag* stop) : m_pStop(stop) {}
    ~CReportFile();
    CReportFile(const CReportFile&) = delete;
    CReportFile& operator=(const CReportFile&) = delete;

    Opened Open(const std::string& path, int& errorNumber);
    FileIdentity Identity() const noexcept { return m_identity; }

    SourceRead Read(char* buffer, std::size_t capacity) override;

    /// True when a read ended because the stop request was set.
    bool Stopped() const noexcept { return m_bStopped; }
    /// True when the file's size or modification time now differs from when it was opened.
    bool ChangedSinceOpen() const;

private:
    SourceRead ProbeBeyondSize(char* buffer);

    const StopFlag* m_pStop;
    std::intptr_t m_hFile = -1; ///< the descriptor (POSIX) or handle (Windows); -1 when closed
    FileIdentity m_identity;
    std::uint64_t m_nSize = 0; ///< the size when opened
    std::uint64_t m_nLeft = 0; ///< bytes still to be read of that size
    std::int64_t m_nTime = 0;  ///< the modification time when opened, in the system's units
    bool m_bStopped = false;
    bool m_bProbed = false; ///< the read behind the size was made
    bool m_bGrew = false;   ///< it found a byte
};

/// The new import file while it is written: a file of the run's own in the report folder,
/// created exclusively under a random name that neither looks like an import file nor matches
/// a report filter, written through one descriptor, and renamed to the import file's name by
/// Place. Destroyed without Place, it is removed.
class CTemporaryImport final : public CByteSink
{
public:
    CTemporaryImport() = default;
    ~CTemporaryImport();
    CTemporaryImport(const CTemporaryImport&) = delete;
    CTemporaryImport& operator=(const CTemporaryImport&) = delete;

    /// Creates the file in `folder` (which ends in the separator); gives 0 or the errno.
    int Create(const std::string& folder);
    bool IsOpen() const noexcept { return m_hFile != -1; }
    const std::string& Path() const noexcept { return m_strPath; }
    FileIdentity Identity() const noexcept { return m_identity; }

    bool Write(const char* data, std::size_t size, int& errorNumber) override;

    /// Makes the bytes durable and renames the file to importPath, replacing what is there;
    /// gives 0 or the errno. On failure the file is still there for Discard.
    int Place(const std::string& importPath);
    /// Closes and removes the file; gives 0 or the errno of the removal.
    int Discard();

private:
    std::intptr_t m_hFile = -1;
    std::string m_strPath;
    FileIdentity m_identity;
};

/// What became of the old import file.
enum class Removal
{
    Removed,
    NothingThere,
    HeldOpen, ///< deleted, but another program holds it open, so its name stays until it closes it
    Failed,   ///< it is still there; errorNumber says why
};

/// Removes the old import file. A folder in its place is never removed (removing an empty
/// folder of that name would hide a mistake) and counts as a failure. Only a file that is gone
/// counts as removed.
Removal RemoveOldImportFile(const std::string& path, int& errorNumber);

/// The identity of the file the path leads to, following links; none when it does not exist
/// or cannot be looked at.
std::optional<FileIdentity> IdentityOfPath(const std::string& path);

/// True when `given` and `trimmed` both name existing folders and they are not the same one.
/// Where the system itself drops trailing blanks of names (Windows), always false.
bool NamesAnotherFolder(const std::string& given, const std::string& trimmed);

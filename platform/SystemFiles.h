#pragma once

// The system's own file calls that the run's files are made of, one small file per platform
// behind this header (SystemFiles-posix.cpp, SystemFiles-win32.cpp); what the run does with
// them is written once above it (ReportFile, TemporaryImport, OldImportFile, PathIdentity).
// Every call that can fail gives the system's reason as a std::error_code, alone or in what it
// gives: errno in the generic category on POSIX, the GetLastError code in the system category
// on Windows. The predicates at the end tell the reasons apart where the run must.

#include "platform/FileIdentity.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

/// What kind of file a path or an open file is.
enum class FileKind
{
    Regular, ///< a file on disk that is no folder
    Folder,
    Other, ///< a pipe, device, socket or link
};

/// What the system says of a file.
struct FileFacts
{
    std::error_code error; ///< why it could not say; nothing else holds then
    FileKind kind = FileKind::Other;
    FileIdentity identity;  ///< these three hold for an open file that is Regular
    std::uint64_t size = 0; ///< in bytes
    std::int64_t time = 0;  ///< the modification time, in the system's units

    /// The facts of a call that failed: only why.
    static FileFacts Failure(const std::error_code& reason)
    {
        FileFacts facts;
        facts.error = reason;
        return facts;
    }
};

/// What one read or write did.
struct Transfer
{
    std::size_t count = 0; ///< bytes moved, at most those asked for; a read gives 0 at the end
    std::error_code error; ///< why nothing was moved
};

/// One open file: a descriptor on POSIX, a handle on Windows. Closed when destroyed.
class CSystemFile
{
public:
    CSystemFile() = default;
    /// Closes the file; a failure to close goes unsaid here, so a file whose closing matters
    /// (one that was written) is closed with Close.
    ~CSystemFile() { Close(); }
    CSystemFile(const CSystemFile&) = delete;
    CSystemFile& operator=(const CSystemFile&) = delete;

    /// Opens an existing file, or a folder, for reading. Another program may go on using it
    /// (Windows: every sharing mode); a FIFO does not block the opening and a terminal does not
    /// become the controlling one (POSIX). A device's name is no business of this call (see
    /// NamesADevice).
    std::error_code OpenForReading(const std::string& path);
    /// Creates a new file for writing that others may only read, and only where nothing has the
    /// name yet (see NameIsTaken); a link in its place is not followed. On POSIX the umask gives
    /// it the permissions a plainly created file has.
    std::error_code CreateNew(const std::string& path);
    /// Opens a file for appending, creating it where nothing has the name: every write goes to
    /// the file's end as it is then, whoever else appends (POSIX O_APPEND, Windows
    /// FILE_APPEND_DATA), and others may read it meanwhile. A link in its place is not followed,
    /// and a FIFO does not block the opening (POSIX); what it is, Facts says.
    std::error_code OpenForAppending(const std::string& path);
    bool IsOpen() const noexcept { return m_hFile != kClosed; }

    FileFacts Facts() const;
    Transfer Read(char* buffer, std::size_t capacity);
    Transfer Write(const char* data, std::size_t size);
    /// Makes the bytes written so far durable.
    std::error_code Flush();
    /// Closes the file and says whether that failed (a lost write may show only here); the
    /// file is closed afterwards either way. Nothing to do for a closed one.
    std::error_code Close();

private:
    static constexpr std::intptr_t kClosed = -1;
    std::intptr_t m_hFile = kClosed;
};

/// The kind of file the path names, a link at its end not followed; only `error` and `kind`
/// of the facts hold.
FileFacts FactsOfPath(const std::string& path);

/// The identity of the file the path leads to, following links; none when nothing is there or
/// it cannot be looked at. A device's name is no business of this call (see NamesADevice).
std::optional<FileIdentity> IdentityAtPath(const std::string& path);

/// Gives the file `from` the name `to`, replacing a file that has it, and makes the new name
/// durable as far as the system lets it.
std::error_code RenameOver(const std::string& from, const std::string& to);

/// Removes the file's name.
std::error_code RemoveFile(const std::string& path);

/// After RemoveFile succeeded: true while the name still stands. On Windows a file that another
/// program holds open with delete sharing keeps its name until that program closes it; on
/// POSIX the name is gone at once.
bool RemovedNameStays(const std::string& path);

/// True where the path names a device by its name alone, which must then not even be opened
/// (Windows, see DeviceName.h); POSIX knows a device by its file type once it is opened.
bool NamesADevice(const std::string& path);

/// True when `given` and `trimmed` both name existing folders and they are not the same one.
/// Where the system itself drops trailing blanks of names (Windows), always false.
bool NamesAnotherFolder(const std::string& given, const std::string& trimmed);

/// True for a call that a signal cut short before it did anything (POSIX's EINTR: the stop
/// handlers are installed without SA_RESTART); such a call may be made again. Never on Windows.
bool CutShortBySignal(const std::error_code& error);

/// True when CreateNew failed because something has the name already.
bool NameIsTaken(const std::error_code& error);

/// True when a call failed because nothing is at the path: no such file, or a folder on the
/// way to it that is missing (or, on POSIX, no folder).
bool NothingAtPath(const std::error_code& error);

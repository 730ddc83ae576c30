#pragma once

// Files and folders as the system gives them: the calls the run's files are made of, the
// questions asked of folders and the kinds of files in them, and a few whole-file helpers. One
// file per platform behind this header (Files-posix.cpp, Files-win32.cpp), beside what both
// share (Files.cpp); what the run does with them (a missing file, a link, a device) is written
// once above it. Paths are bytes: the system's own on POSIX, UTF-8 on Windows (passed to the
// system as UTF-16). Every call that can fail gives the system's reason as a std::error_code,
// alone or in what it gives: errno in the generic category on POSIX, the GetLastError code in
// the system category on Windows; the predicates tell the reasons apart where the run must.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

/// Which file a path or an open file is, whatever name or link leads to it: the device and
/// inode on POSIX, the volume serial number and file index on Windows.
struct FileIdentity
{
    std::uint64_t volume = 0;
    std::uint64_t index = 0;

    /// Equal for the same file; the order only lets identities be kept in a set.
    auto operator<=>(const FileIdentity&) const = default;
};

/// What kind of file a path or an open file is.
enum class FileKind
{
    Missing, ///< nothing there, or it cannot be looked at (KindOfPath only)
    Regular, ///< a file on disk that is no folder
    Folder,
    Other, ///< a pipe, device, socket or link
};

/// What the system says of a file.
struct FileFacts
{
    std::error_code error; ///< why it could not say; nothing else holds then
    FileKind kind = FileKind::Other;
    FileIdentity identity;   ///< these three hold for an open file that is Regular
    std::uint64_t size = 0;  ///< in bytes
    std::int64_t time = 0;   ///< the modification time, in the system's units
    std::uint64_t links = 0; ///< the names the file has (hard links), for an open file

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
    /// Opens an existing regular file for writing from where SeekTo puts it, others reading it
    /// meanwhile; a link in its place is not followed, and nothing is created.
    std::error_code OpenForRewriting(const std::string& path);
    bool IsOpen() const noexcept { return m_hFile != kClosed; }

    FileFacts Facts() const;
    Transfer Read(char* buffer, std::size_t capacity);
    Transfer Write(const char* data, std::size_t size);
    /// Makes the bytes written so far durable.
    std::error_code Flush();
    /// Sets where the next Read starts, in bytes from the file's start.
    std::error_code SeekTo(std::uint64_t offset);
    /// Cuts the file (open for writing, not appending) back to its first `size` bytes.
    std::error_code CutTo(std::uint64_t size);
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

/// Gives the file `from` the name `to` too (a hard link), only where nothing has that name yet
/// (see NameIsTaken), and makes the new name durable as far as the system lets it.
std::error_code LinkFile(const std::string& from, const std::string& to);

/// True when LinkFile failed because the file system has no hard links (or none for this file),
/// so that a copy must stand in for the link.
bool LinksUnsupported(const std::error_code& error);

/// Gives the file `from` the name `to` in one step, only where nothing has that name yet (see
/// NameIsTaken), and makes the new name durable as far as the system lets it. Where the system
/// has no such rename, the file is linked to `to` and `from` removed.
std::error_code RenameNoReplace(const std::string& from, const std::string& to);

/// Removes the file's name.
std::error_code RemoveFile(const std::string& path);

/// After RemoveFile succeeded: true while the name still stands. On Windows a file that another
/// program holds open with delete sharing keeps its name until that program closes it; on
/// POSIX the name is gone at once.
bool RemovedNameStays(const std::string& path);

/// True where the path names a device by its name alone, which must then not even be opened
/// (Windows, see DeviceName.h); POSIX knows a device by its file type once it is opened.
bool NamesADevice(const std::string& path);

/// True where a report folder leads into the device namespace or names a device by its name
/// alone, so that nothing in it may be opened (Windows, see IsDeviceFolder); never on POSIX.
bool NamesADeviceFolder(const std::string& folder);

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

/// True when a call failed because the system cannot hold the path as a name at all (a name
/// too long on POSIX; characters Windows refuses in a name), so nothing can be there.
bool NameIsInvalid(const std::error_code& error);

/// What the path names, following symbolic links; for Missing, `reason` (when given) says why
/// the system could not say. A device's name (Windows) is no business of this call: it asks
/// for the attributes only and opens nothing.
FileKind KindOfPath(const std::string& path, std::error_code* reason = nullptr);

/// Appends the names of the regular files directly inside the folder (not "." and "..", no
/// folders), in no particular order; gives why the folder could not be read. On Windows "Z:"
/// lists the current folder of drive Z.
std::error_code ListFilesInFolder(const std::string& folder, std::vector<std::string>& names);

/// Appends the names of the entries in `folder` (which ends in the separator) that begin with
/// `prefix`, "." and ".." left out; gives why the folder could not be listed.
std::error_code NamesInFolder(const std::string& folder, const std::string& prefix, std::vector<std::string>& names);

/// The path made absolute against the current folder (on Windows against the current folder
/// of its drive, as the system means "Z:a.rtf" or "\a.rtf"); "." and ".." are left as they are
/// on POSIX, where a link may stand before them. A path that cannot be made absolute is given
/// back as it is.
std::string AbsolutePath(const std::string& path);

/// Writes `bytes` as the whole content of the file at `path` (by its UTF-16 name on Windows),
/// creating it or replacing what it held; gives why that failed, or an empty error.
std::error_code WriteFileBytes(const std::string& path, std::string_view bytes);

/// Opens the file for writing its bytes from the start, created or emptied, by its UTF-16 name
/// on Windows; null with errno set when it cannot be opened.
std::FILE* OpenFileForWriting(const std::string& path);

/// Writes all `size` bytes at `data` to `file`, writing again where a signal cut a write short
/// or the system took only part of them; gives why it failed. A write that takes nothing and
/// gives no reason has met a full disk.
std::error_code WriteWhole(CSystemFile& file, const char* data, std::size_t size);

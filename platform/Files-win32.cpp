// Files and folders on Windows, through the system's own handles. A file is opened for
// reading with every sharing mode (another program may hold it), folders too (so that they can
// be told apart), and looked at on its handle: only a disk file is asked for more. A new file
// is created with CREATE_NEW and moved over another with MoveFileExW, since a file cannot take
// another name while it is open without delete sharing. Paths are the program's UTF-8 and go
// to the system as UTF-16, so that any name opens, lists and is made absolute (by the
// system's own rule, GetFullPathNameW) as it is, also one that the ANSI code page cannot
// hold. Identities are the volume serial number and the file index. Every reason is the
// GetLastError code, in the system category.
#include "platform/Files.h"

#include "platform/DeviceName.h"
#include "platform/PathSeparator.h"
#include "platform/SystemErrors.h"
#include "platform/Utf16Text.h"

#include <windows.h>

#include <cwchar>
#include <string_view>

namespace
{
constexpr DWORD kLargestTransfer = 1U << 30;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE HandleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t Stored(HANDLE handle)
{
    return reinterpret_cast<std::intptr_t>(handle);
}

/// Opens the path for looking at it or reading it; folders open too.
HANDLE OpenExisting(const std::string& path, DWORD access)
{
    return CreateFileW(Utf16Of(path).c_str(), access, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                       nullptr);
}

FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info)
{
    return {info.dwVolumeSerialNumber, (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

bool IsSystemError(const std::error_code& error, DWORD code)
{
    return error.category() == std::system_category() && error.value() == static_cast<int>(code);
}
} // namespace

std::error_code CSystemFile::OpenForReading(const std::string& path)
{
    Close();
    const HANDLE handle = OpenExisting(path, GENERIC_READ);
    if (handle == INVALID_HANDLE_VALUE)
        return LastSystemError();
    m_hFile = Stored(handle);
    return {};
}

std::error_code CSystemFile::CreateNew(const std::string& path)
{
    Close();
    const HANDLE handle = CreateFileW(Utf16Of(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return LastSystemError();
    m_hFile = Stored(handle);
    return {};
}

std::error_code CSystemFile::OpenForAppending(const std::string& path)
{
    Close();
    // FILE_APPEND_DATA without FILE_WRITE_DATA: the system puts every write at the file's end.
    const HANDLE handle =
        CreateFileW(Utf16Of(path).c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE, FILE_SHARE_READ,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return LastSystemError();
    m_hFile = Stored(handle);
    return {};
}

std::error_code CSystemFile::OpenForRewriting(const std::string& path)
{
    Close();
    const HANDLE handle = CreateFileW(Utf16Of(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return LastSystemError();
    m_hFile = Stored(handle);
    return {};
}

FileFacts CSystemFile::Facts() const
{
    FileFacts facts;
    if (GetFileType(HandleOf(m_hFile)) != FILE_TYPE_DISK)
        return facts; // a pipe, console or device: Other, and nothing more is asked of it
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(HandleOf(m_hFile), &info))
        return FileFacts::Failure(LastSystemError());
    facts.kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Folder : FileKind::Regular;
    facts.identity = IdentityOf(info);
    facts.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    facts.time = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                           info.ftLastWriteTime.dwLowDateTime);
    facts.links = info.nNumberOfLinks;
    return facts;
}

Transfer CSystemFile::Read(char* buffer, std::size_t capacity)
{
    const DWORD wanted = capacity > kLargestTransfer ? kLargestTransfer : static_cast<DWORD>(capacity);
    DWORD count = 0;
    if (!ReadFile(HandleOf(m_hFile), buffer, wanted, &count, nullptr))
        return {0, LastSystemError()};
    return {count, {}};
}

Transfer CSystemFile::Write(const char* data, std::size_t size)
{
    const DWORD chunk = size > kLargestTransfer ? kLargestTransfer : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(HandleOf(m_hFile), data, chunk, &written, nullptr))
        return {0, LastSystemError()};
    return {written, {}};
}

std::error_code CSystemFile::Flush()
{
    return FlushFileBuffers(HandleOf(m_hFile)) ? std::error_code() : LastSystemError();
}

std::error_code CSystemFile::SeekTo(std::uint64_t offset)
{
    LARGE_INTEGER distance{};
    distance.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(HandleOf(m_hFile), distance, nullptr, FILE_BEGIN) ? std::error_code() : LastSystemError();
}

std::error_code CSystemFile::CutTo(std::uint64_t size)
{
    if (const std::error_code error = SeekTo(size))
        return error;
    return SetEndOfFile(HandleOf(m_hFile)) ? std::error_code() : LastSystemError();
}

std::error_code CSystemFile::Close()
{
    if (m_hFile == kClosed)
        return {};
    const BOOL closed = CloseHandle(HandleOf(m_hFile));
    m_hFile = kClosed;
    return closed ? std::error_code() : LastSystemError();
}

FileFacts FactsOfPath(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(Utf16Of(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FileFacts::Failure(LastSystemError());
    FileFacts facts;
    // A link (a reparse point) is not followed: it counts as Other, whatever it leads to.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        facts.kind = FileKind::Other;
    else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        facts.kind = FileKind::Folder;
    else
        facts.kind = (attributes & FILE_ATTRIBUTE_DEVICE) != 0 ? FileKind::Other : FileKind::Regular;
    return facts;
}

std::optional<FileIdentity> IdentityAtPath(const std::string& path)
{
    const HANDLE handle = OpenExisting(path, 0);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const BOOL known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!known)
        return std::nullopt;
    return IdentityOf(info);
}

std::error_code RenameOver(const std::string& from, const std::string& to)
{
    const std::wstring source = Utf16Of(from);
    const std::wstring target = Utf16Of(to);
    if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    const std::error_code moveError = LastSystemError();
    // A file that another program holds open with delete sharing cannot be moved over, but it
    // can be replaced in one step by ReplaceFileW, which takes its name for the new file.
    if (!IsSystemError(moveError, ERROR_ACCESS_DENIED) && !IsSystemError(moveError, ERROR_SHARING_VIOLATION))
        return moveError;
    // Only where every holder shares deletion: else ReplaceFileW fails as well, and may leave a
    // file of its own behind.
    const HANDLE probe = CreateFileW(target.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
    {
        // The probe tells the move's ERROR_ACCESS_DENIED apart: a holder that shares no
        // deletion (as the statistics database holds its import file) is another program's
        // hold on the file, not a file one may not change.
        const std::error_code probeError = LastSystemError();
        return IsSystemError(probeError, ERROR_SHARING_VIOLATION) ? probeError : moveError;
    }
    CloseHandle(probe);
    if (!ReplaceFileW(target.c_str(), source.c_str(), nullptr,
                      REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr))
        return moveError;
    return {};
}

std::error_code LinkFile(const std::string& from, const std::string& to)
{
    // The new name is in the folder once the call returns; NTFS writes its log at once.
    if (!CreateHardLinkW(Utf16Of(to).c_str(), Utf16Of(from).c_str(), nullptr))
        return LastSystemError();
    return {};
}

bool LinksUnsupported(const std::error_code& error)
{
    return IsSystemError(error, ERROR_NOT_SUPPORTED) || IsSystemError(error, ERROR_INVALID_FUNCTION) ||
           IsSystemError(error, ERROR_NOT_SAME_DEVICE) || IsSystemError(error, ERROR_TOO_MANY_LINKS) ||
           IsSystemError(error, ERROR_CALL_NOT_IMPLEMENTED);
}

std::error_code RenameNoReplace(const std::string& from, const std::string& to)
{
    // Without MOVEFILE_REPLACE_EXISTING the move fails where `to` exists.
    if (!MoveFileExW(Utf16Of(from).c_str(), Utf16Of(to).c_str(), MOVEFILE_WRITE_THROUGH))
        return LastSystemError();
    return {};
}

std::error_code RemoveFile(const std::string& path)
{
    return DeleteFileW(Utf16Of(path).c_str()) ? std::error_code() : LastSystemError();
}

bool RemovedNameStays(const std::string& path)
{
    return GetFileAttributesW(Utf16Of(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool NamesADevice(const std::string& path)
{
    return IsDeviceName(path);
}

bool NamesADeviceFolder(const std::string& folder)
{
    return IsDeviceFolder(folder);
}

bool NamesAnotherFolder(const std::string& /*given*/, const std::string& /*trimmed*/)
{
    // Windows drops trailing blanks of a name itself: "d " and "d" are the same folder.
    return false;
}

bool CutShortBySignal(const std::error_code& /*error*/)
{
    return false; // no signal cuts a call of the system's short here
}

bool NameIsTaken(const std::error_code& error)
{
    return IsSystemError(error, ERROR_FILE_EXISTS) || IsSystemError(error, ERROR_ALREADY_EXISTS);
}

bool NothingAtPath(const std::error_code& error)
{
    return IsSystemError(error, ERROR_FILE_NOT_FOUND) || IsSystemError(error, ERROR_PATH_NOT_FOUND);
}

bool NameIsInvalid(const std::error_code& error)
{
    return IsSystemError(error, ERROR_INVALID_NAME);
}

FileKind KindOfPath(const std::string& path, std::error_code* reason)
{
    if (path.empty())
    {
        if (reason != nullptr)
            *reason = {ERROR_PATH_NOT_FOUND, std::system_category()};
        return FileKind::Missing;
    }
    const DWORD attributes = GetFileAttributesW(Utf16Of(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
    {
        if (reason != nullptr)
            *reason = LastSystemError();
        return FileKind::Missing;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return FileKind::Folder;
    if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0)
        return FileKind::Other;
    return FileKind::Regular;
}

std::error_code ListFilesInFolder(const std::string& folder, std::vector<std::string>& names)
{
    const std::wstring pattern = Utf16Of(JoinedPath(folder, "*"));
    WIN32_FIND_DATAW entry{};
    HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
    {
        const DWORD error = GetLastError();
        // An empty folder still has "." and ".."; only a drive's root can have nothing at all.
        if (error == ERROR_FILE_NOT_FOUND)
            return {};
        return {static_cast<int>(error), std::system_category()};
    }
    do
    {
        const std::wstring_view name(entry.cFileName);
        if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0 && name != L"." &&
            name != L"..")
            names.push_back(Utf8Of(name));
    } while (FindNextFileW(search, &entry));
    const DWORD error = GetLastError();
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES)
        return {static_cast<int>(error), std::system_category()};
    return {};
}

std::error_code NamesInFolder(const std::string& folder, const std::string& prefix, std::vector<std::string>& names)
{
    // The system's pattern also matches short names, so every name it gives is checked again.
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(Utf16Of(folder + prefix + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
    {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES)
            return {};
        return {static_cast<int>(error), std::system_category()};
    }
    do
    {
        const std::string name = Utf8Of(std::wstring_view(found.cFileName));
        if (name != "." && name != ".." && name.compare(0, prefix.size(), prefix) == 0)
            names.push_back(name);
    } while (FindNextFileW(search, &found));
    const DWORD error = GetLastError();
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES)
        return {static_cast<int>(error), std::system_category()};
    return {};
}

std::string AbsolutePath(const std::string& path)
{
    const std::wstring wide = Utf16Of(path);
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return path;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length)
        return path;
    full.resize(written);
    return Utf8Of(full);
}

std::FILE* OpenFileForWriting(const std::string& path)
{
    return _wfopen(Utf16Of(path).c_str(), L"wb");
}

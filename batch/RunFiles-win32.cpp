// The run's files on Windows, through the system's own handles. A report is opened with every
// sharing mode (another program may hold it), folders too (so they can be told apart), and
// looked at on its handle: only a disk file that is no folder is read. The temporary import
// file is created with CREATE_NEW; at the end it is flushed, closed and moved over the import
// file with MoveFileExA, since a file cannot take another name while it is open without delete
// sharing. Identities are the volume serial number and the file index.
#include "batch/RunFiles.h"

#include "batch/DeviceName.h"
#include "batch/TemporaryImportName.h"

#include <cerrno>

#include <windows.h>

namespace
{
constexpr int kNameAttempts = 100;
constexpr DWORD kLargestRead = 1U << 30;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE HandleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t Stored(HANDLE handle)
{
    return reinterpret_cast<std::intptr_t>(handle);
}

constexpr std::intptr_t kNoFile = -1; // INVALID_HANDLE_VALUE as stored

/// The errno that says the same as a Windows error, so that one text function serves both;
/// an error that no errno names is kept as the system's own code, negated (see BatchProblem):
/// a path too long for the ANSI calls is no "Invalid argument", and a file that another program
/// holds without sharing is no "Permission denied".
int ErrnoOf(DWORD error)
{
    switch (error)
    {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_OPERATION_ABORTED:
        return EINTR;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    default:
        // No code at all, or one beyond an int, still makes a failure.
        return error == 0 || error > 0x7FFFFFFFU ? EIO : -static_cast<int>(error);
    }
}

int LastErrno()
{
    return ErrnoOf(GetLastError());
}

FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info)
{
    return {info.dwVolumeSerialNumber, (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::uint64_t SizeOf(const BY_HANDLE_FILE_INFORMATION& info)
{
    return (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

std::int64_t TimeOf(const BY_HANDLE_FILE_INFORMATION& info)
{
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                     info.ftLastWriteTime.dwLowDateTime);
}

void CloseStored(std::intptr_t& handle)
{
    if (handle != kNoFile)
        CloseHandle(HandleOf(handle));
    handle = kNoFile;
}

/// Opens the path for looking at it only; folders open too.
HANDLE OpenForInformation(const std::string& path, DWORD access)
{
    return CreateFileA(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}
} // namespace

CReportFile::~CReportFile()
{
    CloseStored(m_hFile);
}

CReportFile::Opened CReportFile::Open(const std::string& path, int& errorNumber)
{
    CloseStored(m_hFile);
    m_bStopped = false;
    m_bProbed = false;
    m_bGrew = false;
    if (IsDeviceName(path))
        return Opened::NotRegular; // not even opened: that alone may block or act on the device
    const HANDLE handle = OpenForInformation(path, GENERIC_READ);
    if (handle == INVALID_HANDLE_VALUE)
    {
        errorNumber = LastErrno();
        return Opened::Failed;
    }
    m_hFile = Stored(handle);
    if (GetFileType(handle) != FILE_TYPE_DISK)
    {
        CloseStored(m_hFile);
        return Opened::NotRegular;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info))
    {
        errorNumber = LastErrno();
        CloseStored(m_hFile);
        return Opened::Failed;
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    {
        errorNumber = EISDIR;
        CloseStored(m_hFile);
        return Opened::Directory;
    }
    m_identity = IdentityOf(info);
    m_nSize = SizeOf(info);
    m_nLeft = m_nSize;
    m_nTime = TimeOf(info);
    return Opened::Regular;
}

SourceRead CReportFile::Read(char* buffer, std::size_t capacity)
{
    if (StopRequested(m_pStop))
    {
        m_bStopped = true;
        return {0, true, EINTR};
    }
    std::uint64_t wanted = m_nLeft < capacity ? m_nLeft : capacity;
    if (wanted == 0)
        return ProbeBeyondSize(buffer);
    if (wanted > kLargestRead)
        wanted = kLargestRead;
    DWORD count = 0;
    if (!ReadFile(HandleOf(m_hFile), buffer, static_cast<DWORD>(wanted), &count, nullptr))
        return {0, true, LastErrno()};
    m_nLeft -= count;
    return {count, false, 0};
}

SourceRead CReportFile::ProbeBeyondSize(char* buffer)
{
    // The size the system gave is read; a byte behind it means the file grew. It is not read
    // on, and a read that fails here is a failed read.
    if (m_bProbed)
        return {0, false, 0};
    DWORD count = 0;
    if (!ReadFile(HandleOf(m_hFile), buffer, 1, &count, nullptr))
        return {0, true, LastErrno()};
    m_bProbed = true;
    m_bGrew = count > 0;
    return {0, false, 0};
}

bool CReportFile::ChangedSinceOpen() const
{
    if (m_bGrew)
        return true;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(HandleOf(m_hFile), &info))
        return true;
    return SizeOf(info) != m_nSize || TimeOf(info) != m_nTime;
}

CTemporaryImport::~CTemporaryImport()
{
    Discard();
}

int CTemporaryImport::Create(const std::string& folder)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt)
    {
        const std::string path = folder + TemporaryImportName();
        const HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
        {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
                continue;
            return ErrnoOf(error);
        }
        m_hFile = Stored(handle);
        m_strPath = path;
        BY_HANDLE_FILE_INFORMATION info{};
        if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info))
        {
            Discard();
            return EINVAL;
        }
        m_identity = IdentityOf(info);
        return 0;
    }
    return EEXIST;
}

bool CTemporaryImport::Write(const char* data, std::size_t size, int& errorNumber)
{
    while (size > 0)
    {
        const DWORD chunk = size > kLargestRead ? kLargestRead : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(HandleOf(m_hFile), data, chunk, &written, nullptr))
        {
            errorNumber = LastErrno();
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

int CTemporaryImport::Place(const std::string& importPath)
{
    if (!FlushFileBuffers(HandleOf(m_hFile)))
        return LastErrno();
    const BOOL closed = CloseHandle(HandleOf(m_hFile));
    m_hFile = kNoFile;
    if (!closed)
        return LastErrno();
    if (!MoveFileExA(m_strPath.c_str(), importPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return LastErrno();
    m_strPath.clear(); // the name is the import file's now; nothing is left to remove
    return 0;
}

int CTemporaryImport::Discard()
{
    CloseStored(m_hFile);
    if (m_strPath.empty())
        return 0;
    if (!DeleteFileA(m_strPath.c_str()))
    {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            return ErrnoOf(error);
    }
    m_strPath.clear();
    return 0;
}

Removal RemoveOldImportFile(const std::string& path, int& errorNumber)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
    {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return Removal::NothingThere;
        errorNumber = ErrnoOf(error);
        return Removal::Failed;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    {
        errorNumber = EISDIR;
        return Removal::Failed;
    }
    if (!DeleteFileA(path.c_str()))
    {
        errorNumber = LastErrno();
        return Removal::Failed;
    }
    // A file that another program holds open with delete sharing keeps its name until that
    // program closes it: it is not gone, and no new file could take its name.
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        return Removal::HeldOpen;
    return Removal::Removed;
}

std::optional<FileIdentity> IdentityOfPath(const std::string& path)
{
    if (IsDeviceName(path))
        return std::nullopt; // a device is never the import file, and is not opened to see
    const HANDLE handle = OpenForInformation(path, 0);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const BOOL known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!known)
        return std::nullopt;
    return IdentityOf(info);
}

bool NamesAnotherFolder(const std::string& /*given*/, const std::string& /*trimmed*/)
{
    // Windows drops trailing blanks of a name itself: "d " and "d" are the same folder.
    return false;
}

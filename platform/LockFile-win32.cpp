// The lock file on Windows: a handle that lets others only read the file (so that a second run
// can say who holds it, but cannot open it to write) and that deletes it when it is closed, by
// the run at its end or by the system when the process ends however it ends. Where the file
// system refuses such a handle, the file's creation (CREATE_NEW) is the lock: the run deletes
// it through its handle at its end, and a dead run's file is replaced by MoveFileExW of a
// fresh one over it. Two runs of this computer that find the same dead file are kept apart by
// a named mutex, which the system lets go when its process ends.
#include "platform/LockFile.h"

#include "platform/SystemErrors.h"
#include "platform/Utf16Text.h"

#include <windows.h>

#include <cwchar>

namespace
{
constexpr DWORD kLookLimit = 4096; // a lock file is a few lines; more is not read

HANDLE HandleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info)
{
    return {info.dwVolumeSerialNumber, (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

/// The identity of an open file that is a file on disk, neither folder nor link; none else.
std::optional<FileIdentity> DiskFileIdentity(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
        return std::nullopt;
    return IdentityOf(info);
}

/// True for the answers of a file system that has no handles deleting their file or keeping
/// others from writing.
bool RefusedByFileSystem(DWORD reason)
{
    return reason == ERROR_NOT_SUPPORTED || reason == ERROR_INVALID_PARAMETER || reason == ERROR_INVALID_FUNCTION ||
           reason == ERROR_CALL_NOT_IMPLEMENTED;
}

/// True for the answers when the name is taken, or about to go with a handle that deletes it.
bool NameTaken(DWORD reason)
{
    return reason == ERROR_FILE_EXISTS || reason == ERROR_ALREADY_EXISTS || reason == ERROR_SHARING_VIOLATION ||
           reason == ERROR_LOCK_VIOLATION || reason == ERROR_ACCESS_DENIED;
}

std::error_code ErrorOf(DWORD reason)
{
    SetLastError(reason);
    return LastSystemError();
}

std::error_code WriteAll(HANDLE handle, const std::string& text)
{
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) || !SetEndOfFile(handle))
        return LastSystemError();
    DWORD written = 0;
    if (!WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) || written != text.size())
        return LastSystemError();
    return {};
}

/// The right of this process, among those of this computer, to replace one dead lock file: a
/// mutex named after the file's identity, which one process owns at a time and which the
/// system gives up (abandoned) when its owner ends.
class CReplacementRight
{
public:
    explicit CReplacementRight(const FileIdentity& dead)
    {
        wchar_t name[96] = {};
        std::swprintf(name, sizeof name / sizeof name[0], L"Global\\rtf2q-lock-replacement-%llx-%llx",
                      static_cast<unsigned long long>(dead.volume), static_cast<unsigned long long>(dead.index));
        m_hMutex = CreateMutexW(nullptr, FALSE, name);
        if (m_hMutex == nullptr)
        {
            m_error = LastSystemError();
            return;
        }
        const DWORD waited = WaitForSingleObject(m_hMutex, 0);
        m_bHeld = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    ~CReplacementRight()
    {
        if (m_bHeld)
            ReleaseMutex(m_hMutex);
        if (m_hMutex != nullptr)
            CloseHandle(m_hMutex);
    }
    CReplacementRight(const CReplacementRight&) = delete;
    CReplacementRight& operator=(const CReplacementRight&) = delete;

    bool Held() const noexcept { return m_bHeld; }
    const std::error_code& Error() const noexcept { return m_error; }

private:
    HANDLE m_hMutex = nullptr;
    bool m_bHeld = false;
    std::error_code m_error;
};
/// The identity of a lock file just opened; none, with the handle closed, when the system
/// gives none (a file that is not on a disk cannot be told from another).
std::optional<FileIdentity> IdentityOrClose(HANDLE handle, std::error_code& error)
{
    std::optional<FileIdentity> identity = DiskFileIdentity(handle);
    if (!identity)
    {
        CloseHandle(handle);
        error = std::make_error_code(std::errc::invalid_argument);
    }
    return identity;
}
} // namespace

void CLockFile::Hold(std::intptr_t handle, const std::string& path, const FileIdentity& identity)
{
    m_hFile = handle;
    m_strPath = path;
    m_identity = identity;
}

CLockFile::Taking CLockFile::Take(const std::string& path, std::error_code& error)
{
    Release();
    error.clear();
    const HANDLE handle = CreateFileW(Utf16Of(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
    {
        const DWORD reason = GetLastError();
        // Held by another run, or removed by one that has just ended and not yet gone.
        if (reason == ERROR_SHARING_VIOLATION || reason == ERROR_LOCK_VIOLATION)
            return Taking::Held;
        if (RefusedByFileSystem(reason))
            return Taking::Unlockable;
        error = ErrorOf(reason);
        return Taking::Failed;
    }
    const std::optional<FileIdentity> identity = IdentityOrClose(handle, error);
    if (!identity)
        return Taking::Failed;
    Hold(reinterpret_cast<std::intptr_t>(handle), path, *identity);
    m_bGoesWithHandle = true;
    return Taking::Taken;
}

CLockFile::Taking CLockFile::Create(const std::string& path, std::error_code& error)
{
    Release();
    error.clear();
    // Others may read it, to say who holds it, but neither write, delete nor rename it.
    const HANDLE handle = CreateFileW(Utf16Of(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
    {
        const DWORD reason = GetLastError();
        // Access is denied too where the folder lets no file be made.
        if (NameTaken(reason) && (reason != ERROR_ACCESS_DENIED || KindOfPath(path) != FileKind::Missing))
            return Taking::Held;
        error = ErrorOf(reason);
        return Taking::Failed;
    }
    const std::optional<FileIdentity> identity = IdentityOrClose(handle, error);
    if (!identity)
        return Taking::Failed;
    Hold(reinterpret_cast<std::intptr_t>(handle), path, *identity);
    m_bGoesWithHandle = false;
    return Taking::Taken;
}

CLockFile::Taking CLockFile::ReplaceDead(const std::string& path, const LockFileLook& dead, const std::string& text,
                                         std::error_code& error)
{
    Release();
    error.clear();
    const CReplacementRight right(dead.identity);
    if (!right.Held())
    {
        error = right.Error();
        return error ? Taking::Failed : Taking::Held;
    }
    // Another run may have replaced it between its look and now: then that run's file stands.
    const std::optional<LockFileLook> now = LookAtLockFile(path);
    if (!now || now->identity != dead.identity || now->text != dead.text)
        return Taking::Held;

    // The fresh file's name is this process's own. It is closed before it is renamed, and the
    // lock is then opened by its name and checked to be that file.
    const std::string freshPath = path + ".new-" + std::to_string(GetCurrentProcessId());
    const std::wstring fresh = Utf16Of(freshPath);
    const HANDLE written = CreateFileW(fresh.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (written == INVALID_HANDLE_VALUE)
    {
        error = LastSystemError();
        return Taking::Failed;
    }
    const std::optional<FileIdentity> identity = DiskFileIdentity(written);
    if (!identity)
        error = std::make_error_code(std::errc::invalid_argument);
    if (!error)
        error = WriteAll(written, text);
    if (!error && !FlushFileBuffers(written))
        error = LastSystemError();
    CloseHandle(written);
    if (!error &&
        !MoveFileExW(fresh.c_str(), Utf16Of(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = LastSystemError();
    if (error)
    {
        DeleteFileW(fresh.c_str());
        return Taking::Failed;
    }
    // As Create holds it: others may only read it.
    const HANDLE handle =
        CreateFileW(Utf16Of(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return Taking::Held; // opened by another run meanwhile, or gone: that run's, not this one's
    if (DiskFileIdentity(handle) != identity)
    {
        CloseHandle(handle); // the name leads elsewhere: that file is the lock, not this one
        return Taking::Held;
    }
    Hold(reinterpret_cast<std::intptr_t>(handle), path, *identity);
    m_bGoesWithHandle = false;
    return Taking::Taken;
}

std::error_code CLockFile::Write(const std::string& text)
{
    return WriteAll(HandleOf(m_hFile), text);
}

std::error_code CLockFile::MakeDurable()
{
    if (!FlushFileBuffers(HandleOf(m_hFile)))
        return LastSystemError();
    return {};
}

void CLockFile::Release()
{
    if (m_hFile == kClosed)
        return;
    if (!m_bGoesWithHandle)
    {
        // Deleted through the handle, so that only this run's own file goes.
        FILE_DISPOSITION_INFO disposition{};
        disposition.DeleteFile = TRUE;
        SetFileInformationByHandle(HandleOf(m_hFile), FileDispositionInfo, &disposition, sizeof disposition);
    }
    CloseHandle(HandleOf(m_hFile)); // the file goes with its last handle
    m_hFile = kClosed;
    m_strPath.clear();
    m_bGoesWithHandle = false;
}

std::optional<LockFileLook> LookAtLockFile(const std::string& path)
{
    const HANDLE handle =
        CreateFileW(Utf16Of(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const std::optional<FileIdentity> identity = DiskFileIdentity(handle);
    char block[kLookLimit];
    DWORD count = 0;
    const BOOL read = identity && ReadFile(handle, block, sizeof block, &count, nullptr);
    CloseHandle(handle);
    if (!read)
        return std::nullopt;
    return LockFileLook{*identity, std::string(block, count)};
}

std::int64_t ThisProcessNumber()
{
    return static_cast<std::int64_t>(GetCurrentProcessId());
}

bool ProcessIsRunning(std::int64_t process)
{
    if (process <= 0 || process > 0xFFFFFFFF)
        return false;
    const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process));
    if (handle == nullptr)
        return GetLastError() == ERROR_ACCESS_DENIED; // there, but not ours to ask
    DWORD status = 0;
    const BOOL known = GetExitCodeProcess(handle, &status);
    CloseHandle(handle);
    return !known || status == STILL_ACTIVE;
}

// The lock file on Windows: a handle that lets others only read the file (so that a second run
// can say who holds it, but cannot open it to write) and that deletes it when it is closed, by
// the run at its end or by the system when the process ends however it ends.
#include "platform/LockFile.h"

#include "platform/SystemErrors.h"
#include "platform/Utf16Text.h"

#include <windows.h>

namespace
{
HANDLE HandleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}
} // namespace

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
        SetLastError(reason);
        error = LastSystemError();
        return Taking::Failed;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
    {
        CloseHandle(handle);
        error = std::make_error_code(std::errc::invalid_argument);
        return Taking::Failed;
    }
    m_hFile = reinterpret_cast<std::intptr_t>(handle);
    m_strPath = path;
    m_identity = {info.dwVolumeSerialNumber,
                  (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    return Taking::Taken;
}

std::error_code CLockFile::Write(const std::string& text)
{
    const HANDLE handle = HandleOf(m_hFile);
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) || !SetEndOfFile(handle))
        return LastSystemError();
    DWORD written = 0;
    if (!WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) || written != text.size())
        return LastSystemError();
    return {};
}

void CLockFile::Release()
{
    if (m_hFile == kClosed)
        return;
    CloseHandle(HandleOf(m_hFile)); // the file goes with its last handle
    m_hFile = kClosed;
    m_strPath.clear();
}

void CLockFile::Close()
{
    Release(); // never Unlockable here
}

std::optional<std::string> ReadLockFile(const std::string& path)
{
    const HANDLE handle =
        CreateFileW(Utf16Of(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    char block[4096];
    DWORD count = 0;
    const BOOL read = GetFileType(handle) == FILE_TYPE_DISK && ReadFile(handle, block, sizeof block, &count, nullptr);
    CloseHandle(handle);
    if (!read)
        return std::nullopt;
    return std::string(block, count);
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

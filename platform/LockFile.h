#pragma once

// The system calls behind the report folder's lock, one small file per platform behind this
// header (LockFile-posix.cpp, LockFile-win32.cpp); what the run does with them is written once
// in RunLock. The lock is the lock file held open: on POSIX with an advisory lock (flock) that
// the system lets go when the process ends however it ends, on Windows by a handle that lets
// others only read and that deletes the file when it is closed.

#include "platform/Files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

/// The lock file of one run, held while the object lives.
class CLockFile
{
public:
    enum class Taking
    {
        Taken,      ///< this run holds the lock now
        Held,       ///< another open of the file holds it
        Unlockable, ///< the file is open, but its file system has no locks (POSIX)
        Failed,     ///< the file could not be opened or created; `error` says why
    };

    CLockFile() = default;
    /// Lets go of the lock; see Release.
    ~CLockFile() { Release(); }
    CLockFile(const CLockFile&) = delete;
    CLockFile& operator=(const CLockFile&) = delete;

    /// Opens or creates the file at `path` and tries to lock it without waiting. With Held and
    /// Failed nothing stays open; with Unlockable the file is open but not locked.
    Taking Take(const std::string& path, std::error_code& error);
    /// Replaces the file's content with `text` (who holds the lock).
    std::error_code Write(const std::string& text);
    /// Removes the file and lets go of it: a run that ended leaves no lock file behind. Nothing
    /// to do when nothing is held.
    void Release();
    /// Lets go of an Unlockable file without removing it: it belongs to the run it names.
    void Close();
    bool IsOpen() const noexcept { return m_hFile != kClosed; }
    FileIdentity Identity() const noexcept { return m_identity; }

private:
    static constexpr std::intptr_t kClosed = -1;
    std::intptr_t m_hFile = kClosed;
    std::string m_strPath;
    FileIdentity m_identity;
};

/// The content of the lock file at `path`, as far as it can be read while another run holds
/// it; none when it cannot be read.
std::optional<std::string> ReadLockFile(const std::string& path);

/// The number of this process.
std::int64_t ThisProcessNumber();
/// True when a process of this number runs on this computer (or may: one that cannot be asked
/// counts as running).
bool ProcessIsRunning(std::int64_t process);

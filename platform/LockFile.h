#pragma once

// The system calls behind the report folder's lock, one small file per platform behind this
// header (LockFile-posix.cpp, LockFile-win32.cpp); what the run does with them is written once
// in RunLock. The lock is the lock file held open: on POSIX with an advisory lock (flock) that
// the system lets go when the process ends however it ends, on Windows by a handle that lets
// others only read and that deletes the file when it is closed. Where the file system refuses
// that lock (some network shares and FUSE mounts), the lock is the lock file itself: created
// exclusively and made durable, removed at the run's end, and left behind by a run that died,
// for the next run to replace in one atomic step once it knows that run is gone.

#include "platform/Files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

/// A lock file as it stands at its path: which file it is and what it says.
struct LockFileLook
{
    FileIdentity identity;
    std::string text; ///< its first few kilobytes
};

/// The lock file of one run, held while the object lives.
class CLockFile
{
public:
    enum class Taking
    {
        Taken,      ///< this run holds the lock now (with Create, ReplaceDead: an empty file)
        Held,       ///< another run holds it, or the file stands already (Create, ReplaceDead)
        Unlockable, ///< the file system has no locks; nothing is open or made (POSIX Take)
        Created,    ///< the file system has no locks, and Take created the file, which is the
                    ///< lock now: it is empty and open, as Create leaves it
        Failed,     ///< the file could not be opened or created; `error` says why
    };

    CLockFile() = default;
    /// Lets go of the lock; see Release.
    ~CLockFile() { Release(); }
    CLockFile(const CLockFile&) = delete;
    CLockFile& operator=(const CLockFile&) = delete;

    /// Opens or creates the file at `path` and tries to lock it without waiting. With Held,
    /// Unlockable and Failed nothing stays open.
    Taking Take(const std::string& path, std::error_code& error);
    /// For a file system without locks: creates the file at `path` where nothing has the name
    /// (Taken), else nothing (Held). The file holds the lock while it stands.
    Taking Create(const std::string& path, std::error_code& error);
    /// For a file system without locks: replaces the lock file `dead`, as LookAtLockFile gave
    /// it, by a fresh one, by a rename, when it still stands at `path` unchanged and no other
    /// run of this computer is replacing it; checked afterwards, so that Taken means the name
    /// leads to this run's file. `text` is written into the fresh file before the rename.
    Taking ReplaceDead(const std::string& path, const LockFileLook& dead, const std::string& text,
                       std::error_code& error);
    /// Replaces the file's content with `text` (who holds the lock).
    std::error_code Write(const std::string& text);
    /// Makes the content and the file's name durable: a lock that is only a file must outlast
    /// a power cut of this computer while the run goes on.
    std::error_code MakeDurable();
    /// Removes the file and lets go of it: a run that ended leaves no lock file behind. Nothing
    /// to do when nothing is held.
    void Release();
    bool IsOpen() const noexcept { return m_hFile != kClosed; }
    FileIdentity Identity() const noexcept { return m_identity; }

private:
    /// Keeps the open file as the lock at `path`.
    void Hold(std::intptr_t handle, const std::string& path, const FileIdentity& identity);

    static constexpr std::intptr_t kClosed = -1;
    std::intptr_t m_hFile = kClosed;
    std::string m_strPath;
    FileIdentity m_identity;
    [[maybe_unused]] bool m_bGoesWithHandle = false; ///< Windows: the system deletes the file when it is closed
};

/// The lock file at `path` as far as it can be read while another run holds it; none when
/// nothing is there or it is no regular file or cannot be read.
std::optional<LockFileLook> LookAtLockFile(const std::string& path);

/// The number of this process.
std::int64_t ThisProcessNumber();
/// True when a process of this number runs on this computer (or may: one that cannot be asked
/// counts as running).
bool ProcessIsRunning(std::int64_t process);

// The lock file on POSIX: opened or created with O_NOFOLLOW and locked with flock, which
// belongs to this open of the file, so that a second run in the same process is kept out too,
// and which the system lets go when the process ends. A run that ends unlinks the file while
// it still holds the lock; a run that took the lock of a file that has just been unlinked
// sees that the name now leads elsewhere, and tries again.
#include "platform/LockFile.h"

#include "platform/SystemErrors.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr int kTakeAttempts = 10;

FileIdentity IdentityOf(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

/// What a lock file that cannot be opened for writing, another user's, is.
enum class OtherUsersLock
{
    Held,    ///< a run holds it
    Removed, ///< no run held it, so a run that died left it, and it is gone now
    Unknown, ///< it cannot be told, or not removed
};

/// Looks at another user's lock file: opened for reading it can still be locked. One that no
/// run holds is removed (a folder that lets this user make files lets it remove them).
OtherUsersLock LookAtOtherUsersLock(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return OtherUsersLock::Unknown;
    OtherUsersLock found = OtherUsersLock::Unknown;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        found = ::unlink(path.c_str()) == 0 ? OtherUsersLock::Removed : OtherUsersLock::Unknown;
    else if (errno == EWOULDBLOCK)
        found = OtherUsersLock::Held;
    ::close(descriptor);
    return found;
}

/// True when the name still leads to the open file.
bool NameLeadsTo(const std::string& path, const struct stat& open)
{
    struct stat named
    {};
    return ::lstat(path.c_str(), &named) == 0 && IdentityOf(named) == IdentityOf(open);
}
} // namespace

CLockFile::Taking CLockFile::Take(const std::string& path, std::error_code& error)
{
    Release();
    error.clear();
    for (int attempt = 0; attempt < kTakeAttempts; ++attempt)
    {
        const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (descriptor < 0)
        {
            if (errno == EINTR)
                continue;
            error = LastSystemError();
            if (error == std::errc::permission_denied)
            {
                const OtherUsersLock other = LookAtOtherUsersLock(path);
                if (other == OtherUsersLock::Removed)
                    continue;
                if (other == OtherUsersLock::Held)
                {
                    error.clear();
                    return Taking::Held;
                }
            }
            return Taking::Failed;
        }
        struct stat status
        {};
        if (::fstat(descriptor, &status) != 0)
        {
            error = LastSystemError();
            ::close(descriptor);
            return Taking::Failed;
        }
        if (!S_ISREG(status.st_mode))
        {
            error = std::make_error_code(std::errc::invalid_argument);
            ::close(descriptor);
            return Taking::Failed;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
        {
            const int reason = errno;
            if (reason == EINTR)
            {
                ::close(descriptor);
                continue;
            }
            if (reason == EWOULDBLOCK)
            {
                ::close(descriptor);
                return Taking::Held;
            }
            // A file system without locks: the file is open, and its content decides.
            m_hFile = descriptor;
            m_strPath = path;
            m_identity = IdentityOf(status);
            return Taking::Unlockable;
        }
        if (!NameLeadsTo(path, status))
        {
            ::close(descriptor); // the run before removed it meanwhile: take the new one
            continue;
        }
        m_hFile = descriptor;
        m_strPath = path;
        m_identity = IdentityOf(status);
        return Taking::Taken;
    }
    error = std::make_error_code(std::errc::resource_unavailable_try_again);
    return Taking::Failed;
}

std::error_code CLockFile::Write(const std::string& text)
{
    const int descriptor = static_cast<int>(m_hFile);
    if (::ftruncate(descriptor, 0) != 0)
        return LastSystemError();
    std::size_t done = 0;
    while (done < text.size())
    {
        const ssize_t count = ::pwrite(descriptor, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (count < 0)
        {
            if (errno == EINTR)
                continue;
            return LastSystemError();
        }
        done += static_cast<std::size_t>(count);
    }
    return {};
}

void CLockFile::Release()
{
    if (m_hFile == kClosed)
        return;
    // Removed while still locked, so no other run can take a lock on a name about to go; a
    // name that leads elsewhere by now is not ours to remove.
    struct stat status
    {};
    if (::fstat(static_cast<int>(m_hFile), &status) == 0 && NameLeadsTo(m_strPath, status))
        ::unlink(m_strPath.c_str());
    ::close(static_cast<int>(m_hFile));
    m_hFile = kClosed;
    m_strPath.clear();
}

void CLockFile::Close()
{
    if (m_hFile == kClosed)
        return;
    ::close(static_cast<int>(m_hFile));
    m_hFile = kClosed;
    m_strPath.clear();
}

std::optional<std::string> ReadLockFile(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    std::string text;
    char block[512];
    // A lock file is a few lines; more is not read.
    while (text.size() < 4096)
    {
        const ssize_t count = ::read(descriptor, block, sizeof block);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        text.append(block, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    return text;
}

std::int64_t ThisProcessNumber()
{
    return static_cast<std::int64_t>(::getpid());
}

bool ProcessIsRunning(std::int64_t process)
{
    if (process <= 0 || static_cast<pid_t>(process) != process)
        return false;
    return ::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
}

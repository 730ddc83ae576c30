// The lock file on POSIX: opened or created with O_NOFOLLOW and locked with flock, which
// belongs to this open of the file, so that a second run in the same process is kept out too,
// and which the system lets go when the process ends. A run that ends unlinks the file while
// it still holds the lock; a run that took the lock of a file that has just been unlinked
// sees that the name now leads elsewhere, and tries again. Where flock is refused, the file's
// exclusive creation (O_CREAT | O_EXCL) is the lock, and a dead run's file is replaced by a
// rename of a fresh one over it. Two runs of this computer that find the same dead file are
// kept apart by a name in the abstract socket namespace, bound by one of them at a time and
// let go by the system when its process ends; a run of another computer never replaces it.
#include "platform/LockFile.h"

#include "platform/SystemErrors.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
constexpr int kTakeAttempts = 10;
constexpr std::size_t kLookLimit = 4096; // a lock file is a few lines; more is not read

FileIdentity IdentityOf(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

/// What a lock file that cannot be opened for writing, another user's, is.
enum class OtherUsersLock
{
    Held,       ///< a run holds it
    Removed,    ///< no run held it, so a run that died left it, and it is gone now
    Unlockable, ///< its file system has no locks: its content decides
    Unknown,    ///< it cannot be told, or not removed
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
    else if (errno != EINTR)
        found = OtherUsersLock::Unlockable;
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

/// The folder part of a path, "." for a bare name.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

/// Makes the names in the folder of `path` durable.
std::error_code SyncFolderOf(const std::string& path)
{
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return LastSystemError();
    std::error_code error;
    // A folder that cannot be synced (some file systems refuse it) has nothing more to give.
    if (::fsync(folder) != 0 && errno != EINVAL && errno != EROFS)
        error = LastSystemError();
    ::close(folder);
    return error;
}

std::error_code WriteAll(int descriptor, const std::string& text)
{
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

/// The right of this process, among those of this computer, to replace one dead lock file:
/// a name in the abstract socket namespace made of the file's identity, which only one socket
/// can have at a time and which goes with the process.
class CReplacementRight
{
public:
    explicit CReplacementRight(const FileIdentity& dead)
    {
        m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_socket < 0)
        {
            m_error = LastSystemError();
            return;
        }
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        char name[sizeof address.sun_path - 1] = {};
        const int length =
            std::snprintf(name, sizeof name, "rtf2q-lock-replacement-%llx-%llx",
                          static_cast<unsigned long long>(dead.volume), static_cast<unsigned long long>(dead.index));
        std::memcpy(address.sun_path + 1, name, static_cast<std::size_t>(length));
        const auto size =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<std::size_t>(length));
        if (::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), size) == 0)
            m_bHeld = true;
        else if (errno != EADDRINUSE)
            m_error = LastSystemError();
    }
    ~CReplacementRight()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    CReplacementRight(const CReplacementRight&) = delete;
    CReplacementRight& operator=(const CReplacementRight&) = delete;

    bool Held() const noexcept { return m_bHeld; }
    const std::error_code& Error() const noexcept { return m_error; }

private:
    int m_socket = -1;
    bool m_bHeld = false;
    std::error_code m_error;
};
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
    for (int attempt = 0; attempt < kTakeAttempts; ++attempt)
    {
        // Created exclusively where nothing is there, so that a file system without locks
        // finds the creation already made.
        bool created = true;
        int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno == EEXIST)
        {
            created = false;
            descriptor = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
            if (descriptor < 0 && errno == ENOENT)
                continue; // removed by the run that has just ended
        }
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
                if (other == OtherUsersLock::Held || other == OtherUsersLock::Unlockable)
                {
                    error.clear();
                    return other == OtherUsersLock::Held ? Taking::Held : Taking::Unlockable;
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
        int locked = 0;
        do
            locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
        while (locked != 0 && errno == EINTR);
        if (locked != 0)
        {
            if (errno == EWOULDBLOCK)
            {
                ::close(descriptor);
                return Taking::Held;
            }
            // A file system without locks: the file's creation is the lock.
            if (!created)
            {
                ::close(descriptor);
                return Taking::Unlockable;
            }
            Hold(descriptor, path, IdentityOf(status));
            return Taking::Created;
        }
        if (!NameLeadsTo(path, status))
        {
            ::close(descriptor); // the run before removed it meanwhile: take the new one
            continue;
        }
        Hold(descriptor, path, IdentityOf(status));
        return Taking::Taken;
    }
    error = std::make_error_code(std::errc::resource_unavailable_try_again);
    return Taking::Failed;
}

CLockFile::Taking CLockFile::Create(const std::string& path, std::error_code& error)
{
    Release();
    error.clear();
    int descriptor = -1;
    do
        descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
    {
        if (errno == EEXIST)
            return Taking::Held;
        error = LastSystemError();
        return Taking::Failed;
    }
    struct stat status
    {};
    if (::fstat(descriptor, &status) != 0)
    {
        error = LastSystemError();
        ::unlink(path.c_str());
        ::close(descriptor);
        return Taking::Failed;
    }
    Hold(descriptor, path, IdentityOf(status));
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

    // The fresh file's name is this process's own, so that nothing else can stand there.
    const std::string freshPath = path + ".new-" + std::to_string(::getpid());
    const int descriptor =
        ::open(freshPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0)
    {
        error = LastSystemError();
        return Taking::Failed;
    }
    struct stat status
    {};
    if (::fstat(descriptor, &status) != 0)
        error = LastSystemError();
    else if (!S_ISREG(status.st_mode))
        error = std::make_error_code(std::errc::invalid_argument);
    if (!error)
        error = WriteAll(descriptor, text);
    if (!error && ::fsync(descriptor) != 0)
        error = LastSystemError();
    if (!error && ::rename(freshPath.c_str(), path.c_str()) != 0)
        error = LastSystemError();
    if (error)
    {
        ::unlink(freshPath.c_str());
        ::close(descriptor);
        return Taking::Failed;
    }
    if (!NameLeadsTo(path, status))
    {
        ::close(descriptor); // the name leads elsewhere: that file is the lock, not this one
        return Taking::Held;
    }
    Hold(descriptor, path, IdentityOf(status));
    return Taking::Taken;
}

std::error_code CLockFile::Write(const std::string& text)
{
    return WriteAll(static_cast<int>(m_hFile), text);
}

std::error_code CLockFile::MakeDurable()
{
    if (::fsync(static_cast<int>(m_hFile)) != 0 && errno != EINVAL)
        return LastSystemError();
    return SyncFolderOf(m_strPath);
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

std::optional<LockFileLook> LookAtLockFile(const std::string& path)
{
    int descriptor = -1;
    do
        descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status
    {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        ::close(descriptor);
        return std::nullopt;
    }
    LockFileLook look;
    look.identity = IdentityOf(status);
    char block[512];
    while (look.text.size() < kLookLimit)
    {
        const ssize_t count = ::read(descriptor, block, sizeof block);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        look.text.append(block, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    return look;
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

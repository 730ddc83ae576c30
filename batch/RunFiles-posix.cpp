// The run's files on POSIX. Reports are opened with O_NONBLOCK so that a FIFO never blocks the
// open, looked at with fstat on the open descriptor (so what is checked is what is read), and
// then read blocking again. The temporary import file is created with O_CREAT | O_EXCL |
// O_NOFOLLOW and mode 0666, so the umask gives the finished file the permissions a plainly
// created file has; it is fsync'ed, renamed over the import file and the folder fsync'ed.
// A read or write cut short by a signal (the handlers are installed without SA_RESTART) is
// retried unless the stop request is set.
#include "batch/RunFiles.h"

#include "batch/TemporaryImportName.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr int kNoFile = -1;
constexpr int kNameAttempts = 100;

int Descriptor(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

FileIdentity IdentityOf(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::int64_t TimeOf(const struct stat& status)
{
    return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

void CloseDescriptor(std::intptr_t& handle)
{
    if (handle != kNoFile)
        ::close(Descriptor(handle));
    handle = kNoFile;
}

/// The folder part of a path, "." for a bare name, for the fsync after the rename.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
} // namespace

CReportFile::~CReportFile()
{
    CloseDescriptor(m_hFile);
}

CReportFile::Opened CReportFile::Open(const std::string& path, int& errorNumber)
{
    CloseDescriptor(m_hFile);
    m_bStopped = false;
    m_bProbed = false;
    m_bGrew = false;
    int descriptor = -1;
    do
        descriptor = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR && !StopRequested(m_pStop));
    if (descriptor < 0)
    {
        errorNumber = errno;
        return Opened::Failed;
    }
    m_hFile = descriptor;

    struct stat status
    {};
    if (::fstat(descriptor, &status) != 0)
    {
        errorNumber = errno;
        CloseDescriptor(m_hFile);
        return Opened::Failed;
    }
    if (S_ISDIR(status.st_mode))
    {
        errorNumber = EISDIR;
        CloseDescriptor(m_hFile);
        return Opened::Directory;
    }
    if (!S_ISREG(status.st_mode))
    {
        CloseDescriptor(m_hFile);
        return Opened::NotRegular;
    }
    // A regular file never blocks; the flag goes for the reads all the same.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    m_identity = IdentityOf(status);
    m_nSize = static_cast<std::uint64_t>(status.st_size);
    m_nLeft = m_nSize;
    m_nTime = TimeOf(status);
    return Opened::Regular;
}

SourceRead CReportFile::Read(char* buffer, std::size_t capacity)
{
    const std::size_t wanted = m_nLeft < capacity ? static_cast<std::size_t>(m_nLeft) : capacity;
    for (;;)
    {
        if (StopRequested(m_pStop))
        {
            m_bStopped = true;
            return {0, true, EINTR};
        }
        if (wanted == 0)
            return ProbeBeyondSize(buffer);
        const ssize_t count = ::read(Descriptor(m_hFile), buffer, wanted);
        if (count >= 0)
        {
            m_nLeft -= static_cast<std::uint64_t>(count);
            return {static_cast<std::size_t>(count), false, 0};
        }
        if (errno != EINTR)
            return {0, true, errno};
    }
}

SourceRead CReportFile::ProbeBeyondSize(char* buffer)
{
    // The size that fstat gave is read; a byte behind it means the file grew, or is one of the
    // system's files that give their size as 0 and hold more. Either way it is not read on, and
    // a read that fails here is a failed read.
    if (m_bProbed)
        return {0, false, 0};
    ssize_t count = -1;
    do
        count = ::read(Descriptor(m_hFile), buffer, 1);
    while (count < 0 && errno == EINTR && !StopRequested(m_pStop));
    if (count < 0 && errno != EINTR)
        return {0, true, errno};
    m_bProbed = true;
    m_bGrew = count > 0;
    return {0, false, 0};
}

bool CReportFile::ChangedSinceOpen() const
{
    if (m_bGrew)
        return true;
    struct stat status
    {};
    if (::fstat(Descriptor(m_hFile), &status) != 0)
        return true;
    return static_cast<std::uint64_t>(status.st_size) != m_nSize || TimeOf(status) != m_nTime;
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
        const int descriptor =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (descriptor < 0)
        {
            if (errno == EEXIST || errno == EINTR)
                continue;
            return errno;
        }
        m_hFile = descriptor;
        m_strPath = path;
        struct stat status
        {};
        if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        {
            const int error = errno != 0 ? errno : EINVAL;
            Discard();
            return error;
        }
        m_identity = IdentityOf(status);
        return 0;
    }
    return EEXIST;
}

bool CTemporaryImport::Write(const char* data, std::size_t size, int& errorNumber)
{
    while (size > 0)
    {
        const ssize_t count = ::write(Descriptor(m_hFile), data, size);
        if (count < 0)
        {
            if (errno == EINTR)
                continue;
            errorNumber = errno;
            return false;
        }
        data += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

int CTemporaryImport::Place(const std::string& importPath)
{
    if (::fsync(Descriptor(m_hFile)) != 0)
        return errno;
    // Closed before the rename: a close that fails (a network file system may only report a
    // lost write here) leaves the file under its temporary name, for Discard.
    const int closed = ::close(Descriptor(m_hFile));
    m_hFile = kNoFile;
    if (closed != 0)
        return errno;
    if (::rename(m_strPath.c_str(), importPath.c_str()) != 0)
        return errno;
    m_strPath.clear(); // the name is the import file's now; nothing is left to remove
    // The rename lasts once the folder is on disk too. Some file systems refuse to fsync a
    // folder; the file itself is on disk by then, so that is no failure.
    const int folder = ::open(FolderOf(importPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
    {
        ::fsync(folder);
        ::close(folder);
    }
    return 0;
}

int CTemporaryImport::Discard()
{
    CloseDescriptor(m_hFile);
    if (m_strPath.empty())
        return 0;
    const int removed = ::unlink(m_strPath.c_str());
    const int error = errno;
    if (removed == 0 || error == ENOENT)
        m_strPath.clear();
    return removed == 0 || error == ENOENT ? 0 : error;
}

Removal RemoveOldImportFile(const std::string& path, int& errorNumber)
{
    struct stat status
    {};
    if (::lstat(path.c_str(), &status) != 0)
    {
        // Nothing there, or a missing folder on the way to it, leaves nothing to remove.
        if (errno == ENOENT || errno == ENOTDIR)
            return Removal::NothingThere;
        errorNumber = errno;
        return Removal::Failed;
    }
    if (S_ISDIR(status.st_mode))
    {
        errorNumber = EISDIR;
        return Removal::Failed;
    }
    if (::unlink(path.c_str()) == 0)
        return Removal::Removed;
    errorNumber = errno;
    return errorNumber == ENOENT ? Removal::NothingThere : Removal::Failed;
}

std::optional<FileIdentity> IdentityOfPath(const std::string& path)
{
    struct stat status
    {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return IdentityOf(status);
}

bool NamesAnotherFolder(const std::string& given, const std::string& trimmed)
{
    struct stat givenStatus
    {};
    struct stat trimmedStatus
    {};
    if (::stat(given.c_str(), &givenStatus) != 0 || ::stat(trimmed.c_str(), &trimmedStatus) != 0)
        return false;
    return S_ISDIR(givenStatus.st_mode) && S_ISDIR(trimmedStatus.st_mode) &&
           IdentityOf(givenStatus) != IdentityOf(trimmedStatus);
}

// Files and folders on POSIX. A file is opened for reading with O_NONBLOCK, so that a FIFO
// never blocks the open, and set back to blocking reads at once; what it is comes from fstat
// on the open descriptor, so that what is looked at is what is read. A new file is created
// with O_CREAT | O_EXCL | O_NOFOLLOW and mode 0666, a file to append to with O_APPEND. A
// rename is made durable by an fsync of its folder. Every reason is errno, in the generic
// category.
#include "platform/Files.h"

#include "platform/SystemErrors.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace
{
int Descriptor(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

FileIdentity IdentityOf(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

FileKind KindOf(const struct stat& status)
{
    if (S_ISDIR(status.st_mode))
        return FileKind::Folder;
    return S_ISREG(status.st_mode) ? FileKind::Regular : FileKind::Other;
}

FileFacts FactsOf(const struct stat& status)
{
    FileFacts facts;
    facts.kind = KindOf(status);
    facts.identity = IdentityOf(status);
    facts.size = static_cast<std::uint64_t>(status.st_size);
    facts.time = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    facts.links = static_cast<std::uint64_t>(status.st_nlink);
    return facts;
}

/// The folder part of a path, "." for a bare name, for the fsync after the rename.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

/// Makes a change of the names in the folder of `path` durable. Some file systems refuse to
/// fsync a folder; the file itself is on disk by then, so that is no failure.
void SyncFolderOf(const std::string& path)
{
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
    {
        ::fsync(folder);
        ::close(folder);
    }
}
} // namespace

std::error_code CSystemFile::OpenForReading(const std::string& path)
{
    Close();
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return LastSystemError();
    m_hFile = descriptor;
    // Only the open must not block; the reads of a regular file never do, the flag goes anyway.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return {};
}

std::error_code CSystemFile::CreateNew(const std::string& path)
{
    Close();
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return LastSystemError();
    m_hFile = descriptor;
    return {};
}

std::error_code CSystemFile::OpenForAppending(const std::string& path)
{
    Close();
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return LastSystemError();
    m_hFile = descriptor;
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return {};
}

std::error_code CSystemFile::OpenForRewriting(const std::string& path)
{
    Close();
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return LastSystemError();
    m_hFile = descriptor;
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return {};
}

FileFacts CSystemFile::Facts() const
{
    struct stat status
    {};
    if (::fstat(Descriptor(m_hFile), &status) != 0)
        return FileFacts::Failure(LastSystemError());
    return FactsOf(status);
}

Transfer CSystemFile::Read(char* buffer, std::size_t capacity)
{
    const ssize_t count = ::read(Descriptor(m_hFile), buffer, capacity);
    if (count < 0)
        return {0, LastSystemError()};
    return {static_cast<std::size_t>(count), {}};
}

Transfer CSystemFile::Write(const char* data, std::size_t size)
{
    const ssize_t count = ::write(Descriptor(m_hFile), data, size);
    if (count < 0)
        return {0, LastSystemError()};
    return {static_cast<std::size_t>(count), {}};
}

std::error_code CSystemFile::Flush()
{
    return ::fsync(Descriptor(m_hFile)) == 0 ? std::error_code() : LastSystemError();
}

std::error_code CSystemFile::SeekTo(std::uint64_t offset)
{
    if (::lseek(Descriptor(m_hFile), static_cast<off_t>(offset), SEEK_SET) < 0)
        return LastSystemError();
    return {};
}

std::error_code CSystemFile::CutTo(std::uint64_t size)
{
    if (::ftruncate(Descriptor(m_hFile), static_cast<off_t>(size)) != 0)
        return LastSystemError();
    return {};
}

std::error_code CSystemFile::Close()
{
    if (m_hFile == kClosed)
        return {};
    const int closed = ::close(Descriptor(m_hFile));
    m_hFile = kClosed;
    return closed == 0 ? std::error_code() : LastSystemError();
}

FileFacts FactsOfPath(const std::string& path)
{
    struct stat status
    {};
    if (::lstat(path.c_str(), &status) != 0)
        return FileFacts::Failure(LastSystemError());
    return FactsOf(status);
}

std::optional<FileIdentity> IdentityAtPath(const std::string& path)
{
    struct stat status
    {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return IdentityOf(status);
}

std::error_code RenameOver(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return LastSystemError();
    SyncFolderOf(to); // the rename lasts once the folder is on disk too
    return {};
}

std::error_code LinkFile(const std::string& from, const std::string& to)
{
    if (::link(from.c_str(), to.c_str()) != 0)
        return LastSystemError();
    SyncFolderOf(to);
    return {};
}

bool LinksUnsupported(const std::error_code& error)
{
    return error == std::errc::operation_not_permitted || error == std::errc::operation_not_supported ||
           error == std::errc::function_not_supported || error == std::errc::cross_device_link ||
           error == std::errc::too_many_links;
}

std::error_code RenameNoReplace(const std::string& from, const std::string& to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    {
        SyncFolderOf(to);
        return {};
    }
    if (errno != EINVAL && errno != ENOSYS)
        return LastSystemError();
#endif
    // No rename that refuses to replace: a second name first, then the first one goes. A
    // crash between the two leaves the file under both names, never under none.
    if (const std::error_code error = LinkFile(from, to))
        return error;
    if (const std::error_code error = RemoveFile(from))
        return error;
    SyncFolderOf(from);
    return {};
}

std::error_code RemoveFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 ? std::error_code() : LastSystemError();
}

bool RemovedNameStays(const std::string& /*path*/)
{
    return false; // unlink takes the name at once, whoever holds the file open
}

bool NamesADevice(const std::string& /*path*/)
{
    return false; // a device is known by its file type once opened without blocking
}

bool NamesADeviceFolder(const std::string& /*folder*/)
{
    return false; // a folder has no device namespace here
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

bool CutShortBySignal(const std::error_code& error)
{
    return error == std::errc::interrupted;
}

bool NameIsTaken(const std::error_code& error)
{
    return error == std::errc::file_exists;
}

bool NothingAtPath(const std::error_code& error)
{
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

bool NameIsInvalid(const std::error_code& error)
{
    return error == std::errc::filename_too_long;
}

FileKind KindOfPath(const std::string& path, std::error_code* reason)
{
    struct stat status
    {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
    {
        if (reason != nullptr)
            *reason = path.empty() ? std::make_error_code(std::errc::no_such_file_or_directory) : LastSystemError();
        return FileKind::Missing;
    }
    return KindOf(status);
}

std::error_code ListFilesInFolder(const std::string& folder, std::vector<std::string>& names)
{
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr)
        return LastSystemError();
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    const std::size_t folderLength = path.size();
    errno = 0;
    while (const dirent* entry = ::readdir(directory))
    {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        path.resize(folderLength);
        path += name;
        if (KindOfPath(path) == FileKind::Regular)
            names.emplace_back(name);
        errno = 0;
    }
    const std::error_code error = errno != 0 ? std::error_code(errno, std::generic_category()) : std::error_code();
    ::closedir(directory);
    return error;
}

std::error_code NamesInFolder(const std::string& folder, const std::string& prefix, std::vector<std::string>& names)
{
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return LastSystemError();
    for (;;)
    {
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr)
            break;
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && name.compare(0, prefix.size(), prefix) == 0)
            names.push_back(name);
    }
    const std::error_code error = errno != 0 ? std::error_code(errno, std::generic_category()) : std::error_code();
    ::closedir(listing);
    return error;
}

std::string AbsolutePath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), error);
    return error ? path : absolute.string();
}

std::FILE* OpenFileForWriting(const std::string& path)
{
    return std::fopen(path.c_str(), "wb");
}

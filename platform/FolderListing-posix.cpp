/*
 * Answers what a path names with stat, and lists folders with opendir and readdir.
 * ListFilesInFolder asks KindOfPath about each entry, while NamesInFolder compares names only and
 * so also gives folders and links. Both append to the caller's vector, and names found before a
 * reading error stay in it.
 */
#include "platform/FolderListing.h"

#include "platform/LastSystemError.h"

#include <cerrno>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>

namespace
{
PathKind KindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return PathKind::File;
    if (S_ISDIR(mode))
        return PathKind::Folder;
    return PathKind::Other;
}
} // namespace

PathKind KindOfPath(const std::string& path)
{
    struct stat status
    {};
    // stat follows links, so a link whose target is gone counts as Missing.
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return PathKind::Missing;
    return KindOfMode(status.st_mode);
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
    // readdir gives null both at the end and on failure; only errno tells them apart, so it must
    // be zero before the call.
    errno = 0;
    while (const dirent* entry = ::readdir(directory))
    {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        // One buffer serves all entries: for "in/" it is cut back to 3 characters before the next
        // name is added.
        path.resize(folderLength);
        path += name;
        if (KindOfPath(path) == PathKind::File)
            names.emplace_back(name);
        // The stat in KindOfPath may have set errno, for a dangling link say, which would make the
        // end of the folder look like a failure.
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
    // Taken before closedir, which may change errno.
    const std::error_code error = errno != 0 ? std::error_code(errno, std::generic_category()) : std::error_code();
    ::closedir(listing);
    return error;
}

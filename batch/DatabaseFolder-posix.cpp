/*
 * Looks whether a folder exists here and holds a regular file with a .dbd ending. Windows names
 * are answered without touching the disk; then come the folder test, the opening and a scan that
 * stops at the first match.
 */
#include "batch/DatabaseFolder.h"

#include <dirent.h>
#include <string_view>
#include <sys/stat.h>

namespace
{
/// A Windows folder name: a drive letter and colon at the start, or any backslash.
bool IsWindowsName(const std::string& folder)
{
    const bool bDrive = folder.size() >= 2 && folder[1] == ':' &&
                        ((folder[0] >= 'A' && folder[0] <= 'Z') || (folder[0] >= 'a' && folder[0] <= 'z'));
    return bDrive || folder.find('\\') != std::string::npos;
}

bool IsDatabaseFileName(std::string_view name)
{
    // Five characters are the ending and at least one before it, so a file named just ".dbd" does
    // not count.
    if (name.size() < 5)
        return false;
    const std::string_view tail = name.substr(name.size() - 4);
    return tail[0] == '.' && (tail[1] | 0x20) == 'd' && (tail[2] | 0x20) == 'b' && (tail[3] | 0x20) == 'd';
}
} // namespace

DatabaseFolderLook LookAtDatabaseFolder(const std::string& folder)
{
    if (IsWindowsName(folder))
        return DatabaseFolderLook::NotHere;
    struct stat status
    {};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return DatabaseFolderLook::NotFound;
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr)
        return DatabaseFolderLook::NotHere; // there, but not to be looked into
    std::string path = folder;
    // back() needs a non-empty path; an empty folder name has already failed in stat above.
    if (path.back() != '/')
        path += '/';
    const std::size_t folderLength = path.size();
    DatabaseFolderLook look = DatabaseFolderLook::NoDbd;
    while (const dirent* entry = ::readdir(directory))
    {
        if (!IsDatabaseFileName(entry->d_name))
            continue;
        // Cuts the previous entry's name off, back to the folder and its slash.
        path.resize(folderLength);
        path += entry->d_name;
        // stat follows links, so a link to a regular file counts, while a folder named x.dbd does
        // not.
        if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        {
            look = DatabaseFolderLook::Fine;
            break;
        }
    }
    ::closedir(directory);
    return look;
}

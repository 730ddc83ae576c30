/*
 * Lists a folder entry by entry with readdir; names appended before a failure stay in the list.
 */
#include "batch/FolderListing.h"

#include <cerrno>
#include <dirent.h>

std::error_code NamesInFolder(const std::string& folder, const std::string& prefix, std::vector<std::string>& names)
{
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return {errno, std::generic_category()};
    for (;;)
    {
        // readdir gives null both at the end and on failure; only errno, cleared before each call,
        // tells them apart.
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

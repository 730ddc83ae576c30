// The system's pattern also matches short names, so every name it gives is checked again.
#include "batch/FolderListing.h"

#include <windows.h>

std::error_code NamesInFolder(const std::string& folder, const std::string& prefix, std::vector<std::string>& names)
{
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA((folder + prefix + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
    {
        const DWORD error = GetLastError();
        // Nothing matching the pattern is an empty listing, not a failure.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES)
            return {};
        return {static_cast<int>(error), std::system_category()};
    }
    DWORD error = 0;
    do
    {
        const std::string name = found.cFileName;
        // Unlike the system's pattern, this comparison heeds case: with the prefix "ab", a file
        // "AB1" is found but left out.
        if (name != "." && name != ".." && name.compare(0, prefix.size(), prefix) == 0)
            names.push_back(name);
    } while (FindNextFileA(search, &found));
    // Read before FindClose, which may replace the last error.
    error = GetLastError();
    FindClose(search);
    // Running out of entries is the normal end; after another error, the names already appended
    // stay.
    if (error != ERROR_NO_MORE_FILES)
        return {static_cast<int>(error), std::system_category()};
    return {};
}

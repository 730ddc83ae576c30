// Folders looked at and listed by their UTF-16 names, so that every name in them is seen as it
// is, also one that the ANSI code page cannot hold.
#include "platform/FolderListing.h"

#include "platform/PathSeparator.h"
#include "platform/Utf16Text.h"

#include <windows.h>

#include <string_view>

PathKind KindOfPath(const std::string& path)
{
    if (path.empty())
        return PathKind::Missing;
    const DWORD attributes = GetFileAttributesW(Utf16Of(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return PathKind::Missing;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return PathKind::Folder;
    if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0)
        return PathKind::Other;
    return PathKind::File;
}

std::error_code ListFilesInFolder(const std::string& folder, std::vector<std::string>& names)
{
    const std::wstring pattern = Utf16Of(JoinedPath(folder, "*"));
    WIN32_FIND_DATAW entry{};
    HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
    {
        const DWORD error = GetLastError();
        // An empty folder still has "." and ".."; only a drive's root can have nothing at all.
        if (error == ERROR_FILE_NOT_FOUND)
            return {};
        return {static_cast<int>(error), std::system_category()};
    }
    do
    {
        const std::wstring_view name(entry.cFileName);
        if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0 && name != L"." &&
            name != L"..")
            names.push_back(Utf8Of(name));
    } while (FindNextFileW(search, &entry));
    const DWORD error = GetLastError();
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES)
        return {static_cast<int>(error), std::system_category()};
    return {};
}

std::error_code NamesInFolder(const std::string& folder, const std::string& prefix, std::vector<std::string>& names)
{
    // The system's pattern also matches short names, so every name it gives is checked again.
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(Utf16Of(folder + prefix + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
    {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES)
            return {};
        return {static_cast<int>(error), std::system_category()};
    }
    do
    {
        const std::string name = Utf8Of(std::wstring_view(found.cFileName));
        if (name != "." && name != ".." && name.compare(0, prefix.size(), prefix) == 0)
            names.push_back(name);
    } while (FindNextFileW(search, &found));
    const DWORD error = GetLastError();
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES)
        return {static_cast<int>(error), std::system_category()};
    return {};
}

#include "batch/DatabaseFolder.h"

#include "platform/Utf16Text.h"

#include <windows.h>

DatabaseFolderLook LookAtDatabaseFolder(const std::string& folder)
{
    // Looked at by its UTF-16 name, as every file of the run is.
    const DWORD attributes = GetFileAttributesW(Utf16Of(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    {
        const DWORD error = GetLastError();
        // A share or drive that cannot be reached now is not known to be missing.
        const bool bMissing = attributes != INVALID_FILE_ATTRIBUTES || error == ERROR_FILE_NOT_FOUND ||
                              error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME;
        return bMissing ? DatabaseFolderLook::NotFound : DatabaseFolderLook::NotHere;
    }
    std::string pattern = folder;
    if (pattern.back() != '\\' && pattern.back() != '/')
        pattern += '\\';
    pattern += "*.dbd";
    WIN32_FIND_DATAW entry{};
    HANDLE search = FindFirstFileW(Utf16Of(pattern).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? DatabaseFolderLook::NoDbd : DatabaseFolderLook::NotHere;
    DatabaseFolderLook look = DatabaseFolderLook::NoDbd;
    do
    {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        {
            look = DatabaseFolderLook::Fine;
            break;
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return look;
}

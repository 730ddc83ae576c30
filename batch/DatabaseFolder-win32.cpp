#include "batch/DatabaseFolder.h"

#include <windows.h>

DatabaseFolderLook LookAtDatabaseFolder(const std::string& folder)
{
    // The folder's name is bytes of the ANSI code page, as the records carry it.
    const DWORD attributes = GetFileAttributesA(folder.c_str());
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
    WIN32_FIND_DATAA entry{};
    HANDLE search = FindFirstFileA(pattern.c_str(), &entry);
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
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return look;
}

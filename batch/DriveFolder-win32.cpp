// The system's own answer for a drive alone: the current folder it keeps for that drive (the
// drive's root when it keeps none).
#include "batch/DriveFolder.h"

#include "batch/PathSeparator.h"
#include "batch/Utf16Text.h"

#include <windows.h>

std::string FolderAsMeant(const std::string& folder)
{
    if (!IsDriveAlone(folder))
        return folder;
    const std::wstring drive = Utf16Of(folder);
    const DWORD length = GetFullPathNameW(drive.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return folder;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(drive.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length)
        return folder;
    full.resize(written);
    return Utf8Of(full);
}

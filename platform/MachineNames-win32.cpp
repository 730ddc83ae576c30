/*
 * Reads both names from Windows as UTF-16 and returns them as UTF-8, empty when the call fails.
 */
#include "platform/MachineNames.h"

#include "platform/Utf16Text.h"

#include <windows.h>

std::string UserName()
{
    wchar_t name[257];
    DWORD size = sizeof name / sizeof name[0];
    if (!GetUserNameW(name, &size) || size == 0)
        return {};
    // "quality" comes back with size 8, so 7 characters are kept.
    return Utf8Of(std::wstring_view(name, size - 1)); // the size counts the terminating NUL
}

std::string HostName()
{
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = sizeof name / sizeof name[0];
    if (!GetComputerNameW(name, &size))
        return {};
    return Utf8Of(std::wstring_view(name, size)); // here it does not
}

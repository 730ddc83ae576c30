/*
 * Asks Windows for the user's and the computer's name in UTF-16 and hands them on as UTF-8; a name
 * that cannot be had comes back empty.
 */
#include "batch/MachineNames.h"

#include <windows.h>

namespace
{
std::string Utf8Of(const wchar_t* wide, DWORD length)
{
    // The first call only measures. With the length given, no terminating NUL is counted or
    // written.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), text.data(), size, nullptr, nullptr);
    return text;
}
} // namespace

std::string UserName()
{
    wchar_t name[257];
    DWORD size = sizeof name / sizeof name[0];
    if (!GetUserNameW(name, &size) || size == 0)
        return {};
    return Utf8Of(name, size - 1); // the size counts the terminating NUL
}

std::string HostName()
{
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = sizeof name / sizeof name[0];
    if (!GetComputerNameW(name, &size))
        return {};
    return Utf8Of(name, size); // here it does not
}

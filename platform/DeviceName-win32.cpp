// The system's own rule for DOS device names is RtlIsDosDeviceName_U in ntdll, the function
// the path conversion of every file call uses; it takes the name in UTF-16, converted from the
// program's UTF-8. The device namespace prefixes ("\\.\", "\\?\" and the object manager's
// "\??\") and the pipe and mailslot shares of "\\server\pipe\..." are checked here. A report
// folder is held to a stricter rule than a report: only the long form of a disk path
// ("\\?\C:\", "\\?\UNC\") may lead into that namespace.
#include "platform/DeviceName.h"

#include "convert/StringRules.h"
#include "platform/Utf16Text.h"

#include <string_view>

#include <windows.h>

namespace
{
using IsDosDeviceNameFunction = ULONG(WINAPI*)(PCWSTR);

IsDosDeviceNameFunction SystemRule()
{
    static const IsDosDeviceNameFunction function = [] {
        const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
        return ntdll == nullptr ? nullptr
                                : reinterpret_cast<IsDosDeviceNameFunction>(
                                      reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlIsDosDeviceName_U")));
    }();
    return function;
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool IsDriveStart(std::string_view rest)
{
    const auto letter = static_cast<unsigned char>(rest.empty() ? 0 : rest[0]);
    return rest.size() >= 3 && ((letter | 0x20) >= 'a' && (letter | 0x20) <= 'z') && rest[1] == ':' &&
           IsSeparator(rest[2]);
}

/// Letters match in either case, every other byte only itself: a backslash is no "|".
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (FoldAsciiCase(text[i]) != FoldAsciiCase(prefix[i]))
            return false;
    return true;
}

/// The length of a prefix that leads into the system's device namespace: "\\.\" and "\\?\"
/// (either separator), and the object manager's own "\??\"; 0 for none.
std::size_t DeviceNamespacePrefix(std::string_view path)
{
    if (path.size() < 4 || !IsSeparator(path[3]))
        return 0;
    if (IsSeparator(path[0]) && IsSeparator(path[1]) && (path[2] == '.' || path[2] == '?'))
        return 4;
    if (IsSeparator(path[0]) && path[1] == '?' && path[2] == '?')
        return 4;
    return 0;
}

/// True when a component of the path is "." or "..": in the device namespace the system may
/// take "\\.\C:\..\pipe\x" to "\\.\pipe\x", so such a path leads nowhere one can tell.
bool HasDotComponent(std::string_view path)
{
    std::size_t begin = 0;
    while (begin <= path.size())
    {
        std::size_t end = begin;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        const std::string_view component = path.substr(begin, end - begin);
        if (component == "." || component == "..")
            return true;
        begin = end + 1;
    }
    return false;
}

/// True for a share path ("server\share\...", after the leading separators) whose share is
/// the named pipes' or the mailslots' of that server: "\\host\pipe\name" opens a pipe.
bool IsPipeShare(std::string_view afterServerStart)
{
    const std::size_t serverEnd = afterServerStart.find_first_of("\\/");
    if (serverEnd == std::string_view::npos || serverEnd == 0)
        return false;
    std::string_view share = afterServerStart.substr(serverEnd + 1);
    share = share.substr(0, share.find_first_of("\\/"));
    return share.size() == 4 ? StartsWithNoCase(share, "pipe")
                             : share.size() == 8 && StartsWithNoCase(share, "mailslot");
}
} // namespace

bool IsDeviceName(const std::string& path)
{
    const std::string_view view(path);
    // The device namespace: only drive paths and UNC shares are files there, and only where no
    // "." or ".." component could lead elsewhere.
    if (const std::size_t prefix = DeviceNamespacePrefix(view))
    {
        const std::string_view rest = view.substr(prefix);
        const bool unc = view[2] != '.' && StartsWithNoCase(rest, "UNC") && rest.size() > 3 && IsSeparator(rest[3]);
        if (HasDotComponent(rest))
            return true;
        if (unc)
            return IsPipeShare(rest.substr(4));
        return !IsDriveStart(rest);
    }
    if (view.size() > 2 && IsSeparator(view[0]) && IsSeparator(view[1]) && IsPipeShare(view.substr(2)))
        return true;
    const IsDosDeviceNameFunction rule = SystemRule();
    if (rule == nullptr || path.empty())
        return false;
    const std::wstring wide = Utf16Of(path);
    return rule(wide.c_str()) != 0;
}

bool IsDeviceFolder(const std::string& folder)
{
    const std::string_view view(folder);
    if (DeviceNamespacePrefix(view) != 0)
    {
        // "\\.\" and "\??\" always; "\\?\" where it leads to no drive or share, to a pipe
        // share, or through "." or "..". Names there are taken as they stand: "\\?\C:\NUL" is
        // a folder of that name.
        const bool bLongForm = IsSeparator(view[0]) && IsSeparator(view[1]) && view[2] == '?';
        return !bLongForm || IsDeviceName(folder);
    }
    if (IsDeviceName(folder))
        return true; // a device's name, a pipe share
    // The folder's own name: "NUL\" is the device, whatever the separator after it.
    std::string_view name = view;
    while (!name.empty() && IsSeparator(name.back()))
        name.remove_suffix(1);
    return !name.empty() && name.size() != view.size() && IsDeviceName(std::string(name));
}

// The system's own rule for DOS device names is RtlIsDosDeviceName_U in ntdll, the function
// the path conversion of every file call uses; it takes the name in UTF-16, so the path is
// converted from the ANSI code page first. The device namespace prefixes are checked here.
#include "batch/DeviceName.h"

#include "convert/StringRules.h"

#include <string_view>
#include <vector>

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

bool IsDriveStart(std::string_view rest)
{
    const auto letter = static_cast<unsigned char>(rest.empty() ? 0 : rest[0]);
    return rest.size() >= 3 && ((letter | 0x20) >= 'a' && (letter | 0x20) <= 'z') && rest[1] == ':' &&
           (rest[2] == '\\' || rest[2] == '/');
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
} // namespace

bool IsDeviceName(const std::string& path)
{
    const std::string_view view(path);
    // "\\.\" and "\\?\" lead into the device namespace; only drive paths and, after "\\?\",
    // UNC shares are files there.
    if (view.size() >= 4 && (view[0] == '\\' || view[0] == '/') && (view[1] == '\\' || view[1] == '/') &&
        (view[2] == '.' || view[2] == '?') && (view[3] == '\\' || view[3] == '/'))
    {
        const std::string_view rest = view.substr(4);
        return !(IsDriveStart(rest) || (view[2] == '?' && StartsWithNoCase(rest, "UNC\\")));
    }
    const IsDosDeviceNameFunction rule = SystemRule();
    if (rule == nullptr || path.empty())
        return false;
    const int length = MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    if (length <= 0)
        return false;
    std::vector<wchar_t> wide(static_cast<std::size_t>(length) + 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), wide.data(), length);
    return rule(wide.data()) != 0;
}

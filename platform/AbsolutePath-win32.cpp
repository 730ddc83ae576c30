// The system's own rule for a full path (GetFullPathNameW), on the UTF-16 name.
#include "platform/AbsolutePath.h"

#include "platform/Utf16Text.h"

#include <windows.h>

std::string AbsolutePath(const std::string& path)
{
    const std::wstring wide = Utf16Of(path);
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return path;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length)
        return path;
    full.resize(written);
    return Utf8Of(full);
}

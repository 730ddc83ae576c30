// The wide forms of texts the program keeps as ANSI bytes: the cue banners, accessible names
// and dialog template captions take UTF-16 only.
#include "ui/win32/WideText.h"

#include <windows.h>

std::wstring Widened(std::string_view text)
{
    if (text.empty())
        return {};
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

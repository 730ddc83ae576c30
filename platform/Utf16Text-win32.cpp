// The conversions at the edge of the system's wide calls. Lengths are passed explicitly, so a
// NUL inside a text (the separators of a file dialog's answer) is converted like any other.
#include "platform/Utf16Text.h"

#include <windows.h>

namespace
{
std::wstring Widen(UINT codePage, std::string_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}
} // namespace

std::wstring Utf16Of(std::string_view utf8)
{
    return Widen(CP_UTF8, utf8);
}

std::string Utf8Of(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    const int size = static_cast<int>(utf16.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

std::optional<std::string> AnsiOf(std::string_view utf8)
{
    const std::wstring wide = Utf16Of(utf8);
    if (wide.empty())
        return utf8.empty() ? std::optional<std::string>(std::string()) : std::nullopt;
    const int size = static_cast<int>(wide.size());
    // No best-fit mapping: "Ж" must not quietly become another letter or a "?".
    constexpr DWORD kFlags = WC_NO_BEST_FIT_CHARS;
    BOOL lost = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, kFlags, wide.data(), size, nullptr, 0, nullptr, &lost);
    if (length <= 0 || lost)
        return std::nullopt;
    std::string ansi(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, kFlags, wide.data(), size, ansi.data(), length, nullptr, &lost);
    if (lost)
        return std::nullopt;
    return ansi;
}

std::string Utf8OfAnsi(std::string_view ansi)
{
    return Utf8Of(Widen(CP_ACP, ansi));
}

#include "platform/SystemErrors.h"

#include "platform/Utf16Text.h"

#include <windows.h>

#include <cerrno>

std::error_code LastSystemError()
{
    const DWORD error = GetLastError();
    if (error == 0 || error > 0x7FFFFFFFU)
        return std::make_error_code(std::errc::io_error);
    return {static_cast<int>(error), std::system_category()};
}

namespace
{
/// The errno whose words say the same as a Windows error; 0 where only the system's own words
/// do.
int ErrnoOf(DWORD code)
{
    switch (code)
    {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_OPERATION_ABORTED:
        return EINTR;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    default:
        return 0;
    }
}

/// The system's text for the code, as UTF-8 like every text of the program. The system's texts
/// are sentences ending in ".\r\n"; a reason is quoted inside a sentence, so that end goes.
std::string SystemWords(DWORD code)
{
    wchar_t text[512] = {};
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                  sizeof text / sizeof text[0], nullptr);
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' ' ||
                          text[length - 1] == L'.'))
        --length;
    if (length == 0)
        return "system error " + std::to_string(code);
    return Utf8Of(std::wstring_view(text, length));
}
} // namespace

std::string SystemErrorText(const std::error_code& error)
{
    // Not the system category's own message(): its words differ (it asks for English texts
    // only, and has words of its own where the system has none).
    if (error.category() != std::system_category())
        return error.message();
    const auto code = static_cast<DWORD>(error.value());
    // The system's words ("used by another process") are sound but name no cause a user can
    // act on; the message names the file, and these words the other program's hold on it.
    if (code == ERROR_SHARING_VIOLATION)
        return "another program has it open";
    if (const int errnoValue = ErrnoOf(code); errnoValue != 0)
        return std::generic_category().message(errnoValue);
    return SystemWords(code);
}

/*
 * Turns GetLastError into an error_code, with io_error for zero or codes beyond an int.
 */
#include "platform/LastSystemError.h"

#include <windows.h>

std::error_code LastSystemError()
{
    const DWORD error = GetLastError();
    if (error == 0 || error > 0x7FFFFFFFU)
        return std::make_error_code(std::errc::io_error);
    return {static_cast<int>(error), std::system_category()};
}

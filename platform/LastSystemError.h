#pragma once

#include <system_error>

/// The reason of the system call that just failed: errno in the generic category on POSIX, the
/// GetLastError code in the system category on Windows. A failure without a code (or, on
/// Windows, with one beyond an int) still makes a failure: an input/output error. One small
/// file per platform (LastSystemError-posix.cpp, LastSystemError-win32.cpp).
std::error_code LastSystemError();

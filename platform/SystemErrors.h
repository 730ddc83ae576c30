#pragma once

// The reasons the system gives for a failed call, and their words; one file per platform
// (SystemErrors-posix.cpp, SystemErrors-win32.cpp).

#include <string>
#include <system_error>

/// The reason of the system call that just failed: errno in the generic category on POSIX, the
/// GetLastError code in the system category on Windows. A failure without a code (or, on
/// Windows, with one beyond an int) still makes a failure: an input/output error.
std::error_code LastSystemError();

/// The words for a reason the system gave, without a trailing full stop or line end: the C
/// library's text of an errno (generic category). On Windows a system-category code gets the
/// C runtime's errno text where the runtime has one for it (a missing file, denied access, a
/// full disk and a few more), else the system's own words from FormatMessageA, in the user's
/// language: a path too long for the system's calls is no "Invalid argument". A file that
/// another program holds open without sharing it (ERROR_SHARING_VIOLATION) is "another program
/// has it open", which says whose hold stopped the call and that closing it there frees it.
std::string SystemErrorText(const std::error_code& error);

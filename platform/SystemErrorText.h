#pragma once

#include <string>
#include <system_error>

/// The words for a reason the system gave, without a trailing full stop or line end: the C
/// library's text of an errno (generic category). On Windows a system-category code gets the
/// C runtime's errno text where the runtime has one for it (a missing file, denied access, a
/// full disk and a few more), else the system's own words from FormatMessageA, in the user's
/// language: a path too long for the system's calls is no "Invalid argument", and a file that
/// another program holds without sharing is no "Permission denied".
std::string SystemErrorText(const std::error_code& error);

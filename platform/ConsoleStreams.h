#pragma once

// The standard streams and the streams of report lists: UTF-8 text shown as it is meant on a
// console, and a list opened by any name. One file per platform (ConsoleStreams-posix.cpp,
// ConsoleStreams-win32.cpp).

#include <cstdio>
#include <memory>
#include <streambuf>
#include <string>

/// While it lives, standard output and standard error show the program's UTF-8 texts as they
/// are meant: on Windows a stream that is a console gets them as UTF-16 (so that a name shows
/// as it is, whatever the console's code page), while a redirected stream keeps the UTF-8
/// bytes. On POSIX texts are bytes, and nothing changes.
class CConsoleText
{
public:
    CConsoleText();
    ~CConsoleText();
    CConsoleText(const CConsoleText&) = delete;
    CConsoleText& operator=(const CConsoleText&) = delete;

private:
    struct SStreams;
    std::unique_ptr<SStreams> m_streams;
};

#if defined(_WIN32)
/// The buffer that a standard stream which is a device but no console gets on Windows, over
/// the system handle `device` (which it does not own): given to any handle, so that the tests
/// can compare what it writes with what the C runtime's text mode writes.
std::unique_ptr<std::streambuf> DeviceTextBuffer(void* device);
#endif

/// Whether standard output is a terminal (a console on Windows), where a table is shown in
/// aligned columns rather than for a program to read.
bool StandardOutputIsTerminal();

/// Whether standard error is a terminal (a console on Windows, where the NUL device is none),
/// where a progress line may be drawn over itself.
bool ErrorStreamIsTerminal();

/// Opens the file for reading its bytes as a stream, by its UTF-16 name on Windows; null with
/// errno set when it cannot be opened.
std::FILE* OpenListStream(const std::string& path);

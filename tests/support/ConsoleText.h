#pragma once

// What a program's standard output and error hold for a text it writes: the Windows C runtime
// writes them in text mode, so every "\n" arrives there as CR LF.

#include <string>
#include <string_view>

#ifdef _WIN32
inline constexpr std::string_view kConsoleLineEnd = "\r\n";
#else
inline constexpr std::string_view kConsoleLineEnd = "\n";
#endif

/// `text` with each "\n" as the platform's console line end.
inline std::string ConsoleText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
    {
        if (c == '\n')
            out += kConsoleLineEnd;
        else
            out += c;
    }
    return out;
}

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The platform's own folder separator, used wherever a folder and a file name are joined.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

/// True for a byte that ends a folder in a path: the platform's separator, or "/", which
/// Windows takes as well.
constexpr bool IsPathSeparator(char c) noexcept
{
    return c == kPathSeparator || c == '/';
}

/// Where the file name of a path begins: right behind its last separator; 0 when it has none.
constexpr std::size_t NameStartOf(std::string_view path) noexcept
{
    std::size_t start = path.size();
    while (start > 0 && !IsPathSeparator(path[start - 1]))
        --start;
    return start;
}

/// The file name of a path: what follows its last separator, the whole path when it has none.
constexpr std::string_view FileNameOf(std::string_view path) noexcept
{
    return path.substr(NameStartOf(path));
}

/// True for a drive letter and its colon alone ("Z:"), which Windows takes as the current
/// folder of that drive, not its root; never on POSIX, where "Z:" is a folder's name.
constexpr bool IsDriveAlone(std::string_view folder) noexcept
{
    if (kPathSeparator != '\\' || folder.size() != 2 || folder[1] != ':')
        return false;
    const char letter = static_cast<char>(folder[0] | 0x20);
    return letter >= 'a' && letter <= 'z';
}

/// Folder and name joined by one separator, or directly when the folder is empty, ends in a
/// separator already, or is a drive alone ("Z:" and "a.rtf" give "Z:a.rtf", as Windows means it).
inline std::string JoinedPath(std::string_view folder, std::string_view name)
{
    std::string result(folder);
    if (!folder.empty() && !IsPathSeparator(folder.back()) && !IsDriveAlone(folder))
        result += kPathSeparator;
    result += name;
    return result;
}

/// True for a folder named the way only the other system names its folders: on POSIX a drive
/// letter and colon at the start, or any backslash (a folder of a Windows machine that the
/// records name for the database there); never on Windows, which takes both kinds of names.
constexpr bool NamedForAnotherSystem(std::string_view folder) noexcept
{
    if (kPathSeparator == '\\')
        return false;
    const bool drive = folder.size() >= 2 && folder[1] == ':' &&
                       ((folder[0] >= 'A' && folder[0] <= 'Z') || (folder[0] >= 'a' && folder[0] <= 'z'));
    return drive || folder.find('\\') != std::string_view::npos;
}

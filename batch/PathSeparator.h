#pragma once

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

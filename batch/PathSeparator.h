#pragma once

/// The platform's own folder separator, used wherever a folder and a file name are joined.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

/// Writes `bytes` as the whole content of the file at `path` (by its UTF-16 name on Windows),
/// creating it or replacing what it held; gives why that failed, or an empty error.
std::error_code WriteFileBytes(const std::string& path, std::string_view bytes);

/// Opens the file for writing its bytes from the start, created or emptied, by its UTF-16 name
/// on Windows; null with errno set when it cannot be opened.
std::FILE* OpenFileForWriting(const std::string& path);

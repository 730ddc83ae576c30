#pragma once

#include <cstdio>
#include <string>

/// Opens the file for reading its bytes as a stream, by its UTF-16 name on Windows; null with
/// errno set when it cannot be opened.
std::FILE* OpenListStream(const std::string& path);

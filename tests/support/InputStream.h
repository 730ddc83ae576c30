#pragma once

#include <cstdio>
#include <memory>
#include <string>

/// Closes a stream opened for a test.
struct FileCloser
{
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

/// A stream that holds `bytes`, read from its start, as standard input would be; null when no
/// temporary file could be made.
std::unique_ptr<std::FILE, FileCloser> InputOf(const std::string& bytes);

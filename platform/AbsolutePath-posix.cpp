/*
 * Puts the current folder before a relative path, through std::filesystem.
 */
#include "platform/AbsolutePath.h"

#include <filesystem>
#include <system_error>

std::string AbsolutePath(const std::string& path)
{
    // With it, absolute() reports failure here instead of throwing.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), error);
    return error ? path : absolute.string();
}

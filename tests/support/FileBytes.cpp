/*
 * Moves whole files in binary mode, reporting trouble as a failure of the running test, except in
 * ReadBytesIfAny, where a missing file is a valid answer.
 */
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

void WriteBytes(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the check brings out errors, such as a full disk, that buffered bytes would
    // otherwise hide.
    out.flush();
    if (!out)
        ADD_FAILURE() << "cannot write test file " << path;
}

std::optional<std::string> ReadBytesIfAny(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadBytes(const std::string& path)
{
    std::optional<std::string> bytes = ReadBytesIfAny(path);
    if (!bytes)
    {
        ADD_FAILURE() << "cannot read test file " << path;
        return {};
    }
    return std::move(*bytes);
}

bool Exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found && !error;
}

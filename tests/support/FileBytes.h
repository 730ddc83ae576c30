#pragma once

// Whole-file reads and writes in binary mode, so CR LF and every other byte arrive unchanged
// on every platform.

#include <optional>
#include <string>
#include <string_view>

/// Writes `bytes` to `path`, replacing what was there; a failure fails the running test.
void WriteBytes(const std::string& path, std::string_view bytes);

/// The whole content of `path`; a file that cannot be opened fails the running test and reads
/// as empty.
std::string ReadBytes(const std::string& path);

/// The whole content of `path`, or nothing when it cannot be opened (a file that must not exist).
std::optional<std::string> ReadBytesIfAny(const std::string& path);

/// Whether `path` names anything at all, a dangling symbolic link included.
bool Exists(const std::string& path);

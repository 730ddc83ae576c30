#pragma once

#include "platform/Files.h"

#include <optional>
#include <string>

/// The identity of the file the path leads to, following links; none when it does not exist,
/// cannot be looked at, or names a device (which is never the import file, and is not opened
/// to see).
std::optional<FileIdentity> IdentityOfPath(const std::string& path);

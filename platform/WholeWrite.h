#pragma once

#include "platform/SystemFiles.h"

#include <cstddef>
#include <system_error>

/// Writes all `size` bytes at `data` to `file`, writing again where a signal cut a write short
/// or the system took only part of them; gives why it failed. A write that takes nothing and
/// gives no reason has met a full disk.
std::error_code WriteWhole(CSystemFile& file, const char* data, std::size_t size);

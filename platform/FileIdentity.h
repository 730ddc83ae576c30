#pragma once

#include <compare>
#include <cstdint>

/// Which file a path or an open file is, whatever name or link leads to it: the device and
/// inode on POSIX, the volume serial number and file index on Windows.
struct FileIdentity
{
    std::uint64_t volume = 0;
    std::uint64_t index = 0;

    /// Equal for the same file; the order only lets identities be kept in a set.
    auto operator<=>(const FileIdentity&) const = default;
};

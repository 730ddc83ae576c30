#pragma once

#include "platform/Files.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/// The files a run has opened, by identity, each with its place in the list, so that the same
/// file under a second name (or the same name twice) is known once the reports are through.
/// The identities are kept as compact keys, one list of them for each volume: 12 bytes a
/// report, where a pair of identity and place took 24.
class COpenedFiles
{
public:
    /// Makes room for `count` reports on the first volume, which as a rule holds them all.
    void Reserve(std::size_t count) { m_nExpected = count; }
    void Add(const FileIdentity& identity, std::uint32_t report);
    /// The reports, in no order, whose file a report earlier in the list opened too; the
    /// identities are let go.
    std::vector<std::uint32_t> TakeRepeats();

private:
    struct Key
    {
        std::uint32_t high = 0; ///< of the file's index on its volume
        std::uint32_t low = 0;
        std::uint32_t report = 0;

        auto operator<=>(const Key&) const = default;
    };
    struct Volume
    {
        std::uint64_t volume = 0;
        std::vector<Key> keys;
    };

    std::vector<Volume> m_volumes;
    std::size_t m_nLast = 0; ///< the volume added to last, looked at first
    std::size_t m_nExpected = 0;
};

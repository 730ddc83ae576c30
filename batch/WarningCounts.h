#pragma once

#include "batch/BatchWarning.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/// How often one kind of warning occurred in a report, counted whole.
struct ReportWarningCount
{
    BatchWarning::Kind kind = BatchWarning::Kind::UnreadableRow;
    std::int64_t count = 0;
};

/// The warnings of every report of a run by kind and count, one report's after the other's,
/// packed into bytes (the kind's byte, then the count in groups of seven bits, the lowest
/// first): a run keeps those of all its reports until its line of the log is written, and most
/// take two bytes.
class CWarningCounts
{
public:
    /// Adds a count to those of the report now being converted; gives the bytes it took.
    std::size_t Add(const ReportWarningCount& count);

    /// Gives `give` the counts of the `bytes` bytes from `offset` on, in the order they were
    /// added, and returns the offset after them.
    template <class Give>
    std::size_t ForEach(std::size_t offset, std::size_t bytes, Give&& give) const
    {
        const std::size_t end = offset + bytes;
        while (offset < end)
        {
            ReportWarningCount count;
            count.kind = static_cast<BatchWarning::Kind>(m_bytes[offset++]);
            std::uint64_t value = 0;
            for (int shift = 0;; shift += 7)
            {
                const std::uint8_t group = m_bytes[offset++];
                value |= static_cast<std::uint64_t>(group & 0x7F) << shift;
                if ((group & 0x80) == 0)
                    break;
            }
            count.count = static_cast<std::int64_t>(value);
            give(count);
        }
        return end;
    }

private:
    std::vector<std::uint8_t> m_bytes;
};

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
/// take two bytes. A report without warnings takes none: the first count of each report after
/// StartReport carries a mark in its kind's byte, which tells where the report's counts end.
class CWarningCounts
{
public:
    /// Adds a count to those of the report now being converted; gives the bytes it took.
    std::size_t Add(const ReportWarningCount& count);
    /// The next count added is the first of another report's.
    void StartReport() { m_bMarkNext = true; }

    /// Gives `give` the counts of the `bytes` bytes from `offset` on, in the order they were
    /// added, and returns the offset after them.
    template <class Give>
    std::size_t ForEach(std::size_t offset, std::size_t bytes, Give&& give) const
    {
        const std::size_t end = offset + bytes;
        while (offset < end)
        {
            ReportWarningCount count;
            offset = Read(offset, count);
            give(count);
        }
        return end;
    }

    /// Gives `give` the counts of the report whose first count is at `offset` (one added after
    /// StartReport), in the order they were added, and returns the offset after them.
    template <class Give>
    std::size_t ForEachOfReport(std::size_t offset, Give&& give) const
    {
        do
        {
            ReportWarningCount count;
            offset = Read(offset, count);
            give(count);
        } while (offset < m_bytes.size() && (m_bytes[offset] & kFirstOfReport) == 0);
        return offset;
    }

private:
    static constexpr std::uint8_t kFirstOfReport = 0x80;

    std::size_t Read(std::size_t offset, ReportWarningCount& count) const
    {
        count.kind = static_cast<BatchWarning::Kind>(m_bytes[offset++] & ~kFirstOfReport);
        std::uint64_t value = 0;
        for (int shift = 0;; shift += 7)
        {
            const std::uint8_t group = m_bytes[offset++];
            value |= static_cast<std::uint64_t>(group & 0x7F) << shift;
            if ((group & 0x80) == 0)
                break;
        }
        count.count = static_cast<std::int64_t>(value);
        return offset;
    }

    std::vector<std::uint8_t> m_bytes;
    bool m_bMarkNext = false;
};

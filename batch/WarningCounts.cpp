#include "batch/WarningCounts.h"

std::size_t CWarningCounts::Add(const ReportWarningCount& count)
{
    const std::size_t before = m_bytes.size();
    m_bytes.push_back(
        static_cast<std::uint8_t>(static_cast<std::uint8_t>(count.kind) | (m_bMarkNext ? kFirstOfReport : 0)));
    m_bMarkNext = false;
    // A count is never negative; one that were would be kept as its bits.
    auto value = static_cast<std::uint64_t>(count.count);
    while (value >= 0x80)
    {
        m_bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    m_bytes.push_back(static_cast<std::uint8_t>(value));
    return m_bytes.size() - before;
}

/*
 * Finds files opened more than once by sorting their identities instead of looking each one up as
 * it is added. Add files a key under its volume, trying the last volume first, and TakeRepeats
 * sorts each list and compares neighbours.
 */
#include "batch/OpenedFiles.h"

#include <algorithm>

void COpenedFiles::Add(const FileIdentity& identity, std::uint32_t report)
{
    if (m_nLast >= m_volumes.size() || m_volumes[m_nLast].volume != identity.volume)
    {
        const auto found = std::find_if(m_volumes.begin(), m_volumes.end(),
                                        [&](const Volume& volume) { return volume.volume == identity.volume; });
        // When none is found this is the old size, which is the index the new volume gets below.
        m_nLast = static_cast<std::size_t>(found - m_volumes.begin());
        if (found == m_volumes.end())
        {
            Volume& added = m_volumes.emplace_back();
            added.volume = identity.volume;
            if (m_volumes.size() == 1)
                added.keys.reserve(m_nExpected);
        }
    }
    m_volumes[m_nLast].keys.push_back(
        {static_cast<std::uint32_t>(identity.index >> 32), static_cast<std::uint32_t>(identity.index), report});
}

std::vector<std::uint32_t> COpenedFiles::TakeRepeats()
{
    std::vector<std::uint32_t> repeats;
    for (Volume& volume : m_volumes)
    {
        std::vector<Key>& keys = volume.keys;
        // Sorted, the reports of one file stand together, the first in the list first.
        std::sort(keys.begin(), keys.end());
        for (std::size_t i = 1; i < keys.size(); ++i)
        {
            // Reports 3, 7 and 9 of one file give 7 and 9.
            if (keys[i].high == keys[i - 1].high && keys[i].low == keys[i - 1].low)
                repeats.push_back(keys[i].report);
        }
    }
    // Emptied together with the index, so that Add can start afresh.
    m_volumes = {};
    m_nLast = 0;
    return repeats;
}

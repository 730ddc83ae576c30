#pragma once

#include "convert/ByteSource.h"

#include <algorithm>
#include <cstring>
#include <string_view>

/// A byte source over bytes in memory; `maxRead` caps each read, so that tests can cut the data
/// into reads of any size.
class CMemorySource final : public CByteSource
{
public:
    explicit CMemorySource(std::string_view data, std::size_t maxRead = static_cast<std::size_t>(-1))
        : m_data(data), m_maxRead(maxRead)
    {}

    SourceRead Read(char* buffer, std::size_t capacity) override
    {
        const std::size_t count = std::min({capacity, m_maxRead, m_data.size()});
        if (count > 0)
            std::memcpy(buffer, m_data.data(), count);
        m_data.remove_prefix(count);
        return {count, {}};
    }

private:
    std::string_view m_data;
    std::size_t m_maxRead;
};

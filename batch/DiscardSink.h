#pragma once

#include "convert/ByteSink.h"

#include <cstdint>

/// A byte sink that keeps nothing and counts what it was given: a conversion that must write
/// no file, such as the preview's, runs into it.
class CDiscardSink final : public CByteSink
{
public:
    std::error_code Write(const char* /*data*/, std::size_t size) override
    {
        m_nBytes += size;
        return {};
    }
    std::uint64_t Bytes() const noexcept { return m_nBytes; }

private:
    std::uint64_t m_nBytes = 0;
};

#include "convert/ImportWriter.h"

#include "convert/NumberFormat.h"

#include <algorithm>
#include <charconv>

namespace
{

// Room for a full block and the line that crosses the threshold, so that the steady state
// never allocates (lines are at most a few piece lengths long; only a longer one grows it).
constexpr std::size_t InitialBytes(std::size_t flushBytes) noexcept
{
    return flushBytes + 32 * 1024;
}

} // namespace

CImportWriter::CImportWriter(CByteSink& sink)
    : m_sink(sink), m_nFlushBytes(sink.BlockBytes()),
      m_pBuffer(std::make_unique_for_overwrite<char[]>(InitialBytes(m_nFlushBytes))),
      m_nCapacity(InitialBytes(m_nFlushBytes))
{}

CImportWriter::CImportWriter(CByteSink& sink, KeptBuffer& kept)
    : m_sink(sink), m_nFlushBytes(sink.BlockBytes()), m_pKept(&kept), m_nCapacity(InitialBytes(m_nFlushBytes))
{
    m_pBuffer = TakeKept(kept, m_nCapacity);
}

CImportWriter::~CImportWriter()
{
    if (m_pKept != nullptr)
        GiveBack(*m_pKept, std::move(m_pBuffer), m_nCapacity);
}

void CImportWriter::Grow(std::size_t bytes)
{
    const std::size_t capacity = std::max(2 * m_nCapacity, m_nSize + bytes);
    auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    std::memcpy(buffer.get(), m_pBuffer.get(), m_nSize);
    m_pBuffer = std::move(buffer);
    m_nCapacity = capacity;
}

void CImportWriter::AppendInt(std::int64_t value)
{
    char* p = Reserve(24);
    Commit(std::to_chars(p, p + 24, value).ptr);
}

void CImportWriter::EndLine()
{
    char* p = Reserve(2);
    p[0] = '\r';
    p[1] = '\n';
    m_nSize += 2;
    if (m_nSize >= m_nFlushBytes)
        Flush();
}

bool CImportWriter::Flush()
{
    if (!m_bFailed && m_nSize > 0)
    {
        // The sink may keep the buffer and give another in its place.
        SinkBlock block{std::move(m_pBuffer), m_nCapacity};
        const std::error_code error = m_sink.WriteBlock(block, m_nSize);
        m_pBuffer = std::move(block.bytes);
        m_nCapacity = block.capacity;
        if (error)
            SetFailed(error);
    }
    m_nSize = 0;
    return !m_bFailed;
}

void CImportWriter::SetFailed(const std::error_code& error) noexcept
{
    if (!m_bFailed)
    {
        m_bFailed = true;
        m_error = error;
    }
}

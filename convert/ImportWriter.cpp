#include "convert/ImportWriter.h"

#include "convert/NumberFormat.h"

#include <algorithm>
#include <charconv>

namespace
{

// Room for a full block and the line that crosses the threshold, so that the steady state
// never allocates (lines are at most a few piece lengths long; only a longer one grows it).
constexpr std::size_t kInitialBytes = CImportWriter::kFlushBytes + 32 * 1024;

} // namespace

CImportWriter::CImportWriter(CByteSink& sink)
    : m_sink(sink), m_pBuffer(std::make_unique_for_overwrite<char[]>(kInitialBytes)), m_nCapacity(kInitialBytes)
{}

CImportWriter::CImportWriter(CByteSink& sink, KeptBuffer& kept)
    : m_sink(sink), m_pKept(&kept), m_nCapacity(kInitialBytes)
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
    if (m_nSize >= kFlushBytes)
        Flush();
}

bool CImportWriter::Flush()
{
    if (!m_bFailed && m_nSize > 0)
    {
        if (const std::error_code error = m_sink.Write(m_pBuffer.get(), m_nSize))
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

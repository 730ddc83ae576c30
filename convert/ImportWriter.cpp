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

CImportWriter::CImportWriter(CByteSink& sink) : m_sink(sink) {}

CImportWriter::CImportWriter(CByteSink& sink, KeptBuffer& kept) : m_sink(sink), m_pKept(&kept) {}

CImportWriter::~CImportWriter()
{
    if (m_pKept != nullptr && m_pBuffer)
        GiveBack(*m_pKept, std::move(m_pBuffer), m_nCapacity);
}

void CImportWriter::Grow(std::size_t bytes)
{
    if (m_memory == Memory::Unknown)
    {
        // The sink's room when it has some; else a buffer of the writer's own, made once.
        std::size_t room = 0;
        m_pData = m_sink.Room(bytes, room);
        if (m_pData != nullptr)
        {
            m_memory = Memory::SinksRoom;
            m_nCapacity = room;
            m_nFlushAt = static_cast<std::size_t>(-1);
            return;
        }
        m_memory = Memory::Own;
        std::size_t capacity = kInitialBytes > bytes ? kInitialBytes : bytes;
        m_pBuffer =
            m_pKept != nullptr ? TakeKept(*m_pKept, capacity) : std::make_unique_for_overwrite<char[]>(capacity);
        m_pData = m_pBuffer.get();
        m_nCapacity = capacity;
        if (m_nCapacity - m_nSize >= bytes)
            return;
    }
    if (m_memory == Memory::SinksRoom)
    {
        // The room is full: what it holds goes, and the sink gives room anew.
        Flush();
        std::size_t room = 0;
        m_pData = m_sink.Room(bytes, room);
        m_nCapacity = room;
        return;
    }
    const std::size_t capacity = std::max(2 * m_nCapacity, m_nSize + bytes);
    auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    std::memcpy(buffer.get(), m_pBuffer.get(), m_nSize);
    m_pBuffer = std::move(buffer);
    m_pData = m_pBuffer.get();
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
    if (m_nSize >= m_nFlushAt)
        Flush();
}

bool CImportWriter::Flush()
{
    if (m_memory == Memory::SinksRoom)
    {
        // The room is the sink's until it gives room again: the next line asks for it.
        if (m_nSize > 0 || m_nCapacity > 0)
        {
            if (const std::error_code error = m_sink.Commit(m_bFailed ? 0 : m_nSize))
                SetFailed(error);
        }
        m_pData = nullptr;
        m_nCapacity = 0;
    }
    else if (!m_bFailed && m_nSize > 0)
    {
        if (const std::error_code error = m_sink.Write(m_pData, m_nSize))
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

// Two layers: Refill() reads a raw chunk from the source and translates it in place (CR LF
// becomes LF, everything from a 0x1A on is cut off), and ReadPiece() cuts pieces out of the
// translated bytes with memchr. A CR that ends a raw chunk is held back until the next chunk
// shows whether an LF follows it, so CR LF split across two reads is still one line end and
// its CR never counts toward a piece. Hot path: rerun the conversion benchmark after a change.
#include "ReportReader.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr char kEndOfText = '\x1A';

} // namespace

CReportReader::CReportReader(CByteSource& source, std::size_t chunkBytes)
    : m_source(source),
      m_nChunkBytes(std::max<std::size_t>(chunkBytes, 1)),
      m_pBuffer(new char[m_nChunkBytes + 1])
{
}

bool CReportReader::Refill()
{
    while (!m_bEnded && !m_bFailed)
    {
        char* const raw = m_pBuffer.get() + 1;
        const SourceRead read = m_source.Read(raw, m_nChunkBytes);
        if (read.failed)
        {
            m_bFailed = true;
            m_nErrorNumber = read.errorNumber;
            return false;
        }
        if (read.count == 0)
        {
            m_bEnded = true;
            if (m_bHeldCr) // a CR as the report's last byte stays
            {
                m_bHeldCr = false;
                m_pBuffer[0] = '\r';
                m_pNext = m_pBuffer.get();
                m_pEnd = m_pNext + 1;
                return true;
            }
            return false;
        }

        std::size_t count = read.count;
        if (const void* eot = std::memchr(raw, kEndOfText, count))
        {
            count = static_cast<std::size_t>(static_cast<const char*>(eot) - raw);
            m_bEnded = true;
        }

        // A held CR goes in front of this chunk unless the chunk starts with its LF.
        char* begin = raw;
        if (m_bHeldCr)
        {
            m_bHeldCr = false;
            if (count == 0 || raw[0] != '\n')
            {
                begin = m_pBuffer.get();
                *begin = '\r';
            }
        }

        // Drop every CR directly before an LF, closing up in place.
        const char* in = begin;
        const char* const end = raw + count;
        char* out = begin;
        while (in < end)
        {
            const void* found = std::memchr(in, '\r', static_cast<std::size_t>(end - in));
            const char* cr = found ? static_cast<const char*>(found) : end;
            const std::size_t run = static_cast<std::size_t>(cr - in);
            if (out != in)
                std::memmove(out, in, run);
            out += run;
            in = cr;
            if (in == end)
                break;
            if (in + 1 < end)
            {
                if (in[1] != '\n')
                    *out++ = '\r';
                ++in;
            }
            else
            {
                // The CR ends the chunk: a 0x1A after it keeps it, otherwise the next chunk decides.
                ++in;
                if (m_bEnded)
                    *out++ = '\r';
                else
                    m_bHeldCr = true;
            }
        }

        if (out != begin)
        {
            m_pNext = begin;
            m_pEnd = out;
            return true;
        }
    }
    return false;
}

bool CReportReader::ReadPiece(char* line, std::size_t& length)
{
    std::size_t n = 0;
    while (n < kPieceBytes)
    {
        if (m_pNext == m_pEnd && !Refill())
            break;
        const std::size_t room = kPieceBytes - n;
        std::size_t take = std::min(room, static_cast<std::size_t>(m_pEnd - m_pNext));
        const void* lf = std::memchr(m_pNext, '\n', take);
        if (lf)
            take = static_cast<std::size_t>(static_cast<const char*>(lf) - m_pNext) + 1;
        std::memcpy(line + n, m_pNext, take);
        n += take;
        m_pNext += take;
        if (lf)
            break;
    }
    if (m_bFailed)
    {
        length = 0;
        line[0] = '\0';
        return false;
    }
    line[n] = '\0';
    length = n;
    return n > 0;
}

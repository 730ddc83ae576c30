// Refill() reads a raw chunk from the source and cuts it at a 0x1A. The header's ReadPiece takes
// the common case, a line that lies within the bytes on hand, and leaves everything else to
// ReadPieceSlowly, which finds the next LF with FindByte. Both copy the piece and drop the CR
// directly before its LF, so the CR never counts toward the piece. A CR that ends a chunk is
// held back and put in front of the next chunk, so a CR LF split across two reads still lies
// within the bytes on hand. Hot path: rerun the conversion benchmark after a change.
#include "convert/ReportReader.h"

#include "convert/ByteCopy.h"
#include "convert/ByteSearch.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr char kEndOfText = '\x1A';

} // namespace

CReportReader::CReportReader(CByteSource& source, std::size_t chunkBytes)
    : m_source(source), m_nChunkBytes(std::max<std::size_t>(chunkBytes, 1)),
      m_pBuffer(std::make_unique_for_overwrite<char[]>(m_nChunkBytes + 1)),
      m_pPiece(std::make_unique_for_overwrite<char[]>(kPieceBytes + 1))
{
    m_pNext = m_pEnd = m_pBuffer.get() + 1;
}

CReportReader::CReportReader(CByteSource& source, std::size_t chunkBytes, KeptMemory& kept)
    : m_source(source), m_pKept(&kept), m_nChunkBytes(std::max<std::size_t>(chunkBytes, 1))
{
    std::size_t bufferBytes = m_nChunkBytes + 1;
    m_pBuffer = TakeKept(kept.chunk, bufferBytes);
    std::size_t pieceBytes = kPieceBytes + 1;
    m_pPiece = TakeKept(kept.piece, pieceBytes);
    m_pNext = m_pEnd = m_pBuffer.get() + 1;
}

CReportReader::~CReportReader()
{
    // Handed back as the sizes this reader needed, which the memory holds at least.
    if (m_pKept != nullptr)
    {
        GiveBack(m_pKept->chunk, std::move(m_pBuffer), m_nChunkBytes + 1);
        GiveBack(m_pKept->piece, std::move(m_pPiece), kPieceBytes + 1);
    }
}

bool CReportReader::Refill()
{
    while (!m_bEnded && !m_bFailed)
    {
        char* const raw = m_pBuffer.get() + 1;
        const SourceRead read = m_source.Read(raw, m_nChunkBytes);
        if (read.error)
        {
            m_bFailed = true;
            m_error = read.error;
            return false;
        }

        std::size_t count = read.count;
        const std::int64_t chunkStart = m_nSourceBytes;
        m_nSourceBytes += static_cast<std::int64_t>(count);
        if (count == 0)
            m_bEnded = true;
        else if (const char* eot = FindByte(raw, count, kEndOfText))
        {
            const auto before = static_cast<std::size_t>(eot - raw);
            m_nEndOfText = chunkStart + static_cast<std::int64_t>(before);
            // Whether anything follows: the rest of this chunk, else one more byte from the
            // source, which is read on no further.
            m_bBytesAfterEndOfText = before + 1 < count;
            if (!m_bBytesAfterEndOfText)
            {
                char probe = 0;
                m_bBytesAfterEndOfText = m_source.Read(&probe, 1).count > 0;
            }
            count = before;
            m_bEnded = true;
        }

        // A CR held back from the previous chunk goes in front of this one, so that a CR LF
        // pair always lies within the bytes on hand.
        char* begin = raw;
        if (m_bHeldCr)
        {
            m_bHeldCr = false;
            begin = m_pBuffer.get();
            *begin = '\r';
        }
        char* end = raw + count;
        // A CR at the end of the chunk waits for the next one, unless nothing can follow it.
        if (!m_bEnded && end > begin && end[-1] == '\r')
        {
            m_bHeldCr = true;
            --end;
        }

        if (end > begin)
        {
            m_pNext = begin;
            m_pEnd = end;
            m_nChunkStart = chunkStart;
            // One search per chunk instead of one per piece: NULs are rare in reports.
            const char* nul = FindByte(begin, static_cast<std::size_t>(end - begin), '\0');
            m_pNextNul = nul != nullptr ? nul : end;
            return true;
        }
    }
    return false;
}

bool CReportReader::ReadPieceSlowly(char* line, std::size_t& length)
{
    // A piece that the bytes on hand complete goes straight into `line`. One that needs another
    // read is put together in the reader's own room and copied to `line` only when whole, so
    // that `line` keeps the piece before when that read fails or finds nothing.
    m_pPieceStart = nullptr;
    m_nPieceOffset = Offset();
    char* piece = line;
    std::size_t n = 0;
    while (n < kPieceBytes)
    {
        if (m_pNext == m_pEnd && !Refill())
            break;
        const std::size_t room = kPieceBytes - n;
        const std::size_t available = static_cast<std::size_t>(m_pEnd - m_pNext);

        // An LF one byte beyond the room still fits when the CR in front of it is dropped.
        const char* lf = FindByte(m_pNext, std::min(available, room + 1), '\n');
        const std::size_t kept = lf != nullptr ? KeptBeforeLineFeed(m_pNext, lf) : 0;
        const bool bLineEnds = lf != nullptr && kept < room;
        // Only the first pass can still be writing to `line` (n is 0 then): one that leaves the
        // piece unfinished moves it to the reader's room before it writes anything.
        if (piece == line && !bLineEnds && available < room)
            piece = m_pPiece.get();
        if (bLineEnds)
        {
            CopyBytes(piece + n, m_pNext, kept);
            piece[n + kept] = '\n';
            n += kept + 1;
            Advance(lf + 1);
            break;
        }

        // No line end fits: fill the piece. Its last byte cannot be the CR of a CR LF, since
        // that LF would have been found above and a CR that ends the bytes on hand has nothing
        // after it.
        const std::size_t take = std::min(available, room);
        std::memcpy(piece + n, m_pNext, take);
        n += take;
        Advance(m_pNext + take);
    }
    if (m_bFailed || n == 0)
        return false;
    piece[n] = '\0';
    m_nUnendedPieces += piece[n - 1] != '\n' ? 1 : 0;
    if (piece != line)
        std::memcpy(line, piece, n + 1);
    length = n;
    return true;
}

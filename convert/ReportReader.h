#pragma once

#include "convert/ByteSearch.h"
#include "convert/ByteSource.h"
#include "convert/KeptBuffer.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <system_error>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

/// Reads a report in line pieces the way the classic text-mode streams do: a CR directly before
/// an LF is dropped, a lone CR stays, the byte 0x1A ends the report, and a piece holds at most
/// kPieceBytes bytes or runs up to and including its LF.
class CReportReader
{
public:
    static constexpr std::size_t kPieceBytes = 4999;
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    /// The longest stretch the inline quick path searches for a line end before it leaves the
    /// line to the general one; below kPieceBytes, so a piece found there always fits.
    static constexpr std::size_t kQuickBytes = 256;

    /// The memory a reader reads into, kept from one reader to the next (see KeptBuffer).
    struct KeptMemory
    {
        KeptBuffer chunk;
        KeptBuffer piece;
    };

    /// `chunkBytes` (at least 1) is how much raw data one read from the source asks for.
    explicit CReportReader(CByteSource& source, std::size_t chunkBytes = kChunkBytes);
    /// As above, reading into the memory `kept` holds (made anew when it has none or too
    /// little) and handing it back to `kept` when the reader ends.
    CReportReader(CByteSource& source, std::size_t chunkBytes, KeptMemory& kept);
    ~CReportReader();
    CReportReader(const CReportReader&) = delete;
    CReportReader& operator=(const CReportReader&) = delete;

    /// Stores the next piece at `line` followed by a NUL (`line` holds kPieceBytes + 1 bytes)
    /// and gives its length, NULs within it counted. Gives false when no byte is left or a read
    /// failed, and leaves `line` as it was; a piece cut short by a failed read is dropped.
    /// Inline: it runs for every line, and the common case is a few instructions.
    bool ReadPiece(char* line, std::size_t& length)
    {
        m_bPieceHoldsNul = false;
#if defined(__SSE2__)
        // Quick path for a line that lies within the bytes on hand: 32 bytes at a time are copied
        // and searched for the LF in one go. Only whole blocks are taken, none reaching beyond the
        // bytes on hand or beyond the piece's room, so an LF found lies within both; anything else
        // (the end of a chunk, a line longer than kQuickBytes) is left to ReadPieceSlowly, which
        // starts over. Most report lines end within one or two such blocks; a long line costs
        // the quick path no more than its first kQuickBytes.
        {
            const char* const from = m_pNext;
            m_pPieceStart = from;
            const std::size_t blocks = std::min(static_cast<std::size_t>(m_pEnd - from), kQuickBytes) / 32;
            const __m128i lineFeeds = _mm_set1_epi8('\n');
            for (std::size_t i = 0; i < blocks * 32; i += 32)
            {
                const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
                const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 16));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(line + i), low);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(line + i + 16), high);
                const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, lineFeeds))) |
                                   static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, lineFeeds))) << 16;
                if (found != 0)
                {
                    const char* const lf = from + i + static_cast<std::size_t>(std::countr_zero(found));
                    const std::size_t kept = KeptBeforeLineFeed(from, lf);
                    line[kept] = '\n';
                    line[kept + 1] = '\0';
                    length = kept + 1;
                    Advance(lf + 1);
                    return true;
                }
            }
        }
#endif
        return ReadPieceSlowly(line, length);
    }
    /// Whether the piece last read holds a NUL byte; a piece without one needs no search.
    bool PieceHoldsNul() const noexcept
    {
        return m_bPieceHoldsNul;
    }

    bool Failed() const noexcept
    {
        return m_bFailed;
    }

    /// The report's bytes before the next piece: where it starts in the report.
    std::int64_t Offset() const noexcept
    {
        return m_nChunkStart + (m_pNext - (m_pBuffer.get() + 1));
    }
    /// Where the piece last read starts: the report's bytes before it.
    std::int64_t PieceOffset() const noexcept
    {
        return m_pPieceStart != nullptr ? m_nChunkStart + (m_pPieceStart - (m_pBuffer.get() + 1)) : m_nPieceOffset;
    }
    /// How many of the pieces read so far end without a line feed: those of a line longer than
    /// a piece but its last, and a last line without one. With the pieces counted, this gives
    /// the physical line of any piece.
    std::int64_t UnendedPieces() const noexcept
    {
        return m_nUnendedPieces;
    }
    /// Whether a byte 0x1A ended the report; at its offset, and with bytes behind it or not.
    bool EndedByEndOfText() const noexcept
    {
        return m_nEndOfText >= 0;
    }
    std::int64_t EndOfTextOffset() const noexcept
    {
        return m_nEndOfText;
    }
    bool BytesAfterEndOfText() const noexcept
    {
        return m_bBytesAfterEndOfText;
    }
    /// Why the read failed; empty while none has.
    const std::error_code& Error() const noexcept
    {
        return m_error;
    }

private:
    bool Refill();
    bool ReadPieceSlowly(char* line, std::size_t& length);
    // How many bytes from `from` up to the LF at `lf` stay in the piece: all of them but a CR
    // directly before the LF.
    static std::size_t KeptBeforeLineFeed(const char* from, const char* lf) noexcept
    {
        const auto kept = static_cast<std::size_t>(lf - from);
        return kept > 0 && lf[-1] == '\r' ? kept - 1 : kept;
    }
    // Hands out the bytes up to `next`, noting whether a NUL was among them.
    void Advance(const char* next) noexcept
    {
        if (m_pNextNul < next)
        {
            m_bPieceHoldsNul = true;
            const char* nul = FindByte(next, static_cast<std::size_t>(m_pEnd - next), '\0');
            m_pNextNul = nul != nullptr ? nul : m_pEnd;
        }
        m_pNext = next;
    }

    CByteSource& m_source;
    KeptMemory* m_pKept = nullptr; // where the two buffers go back to when the reader ends
    std::size_t m_nChunkBytes;
    std::unique_ptr<char[]> m_pBuffer; // one byte in front of the chunk for a held-back CR
    std::unique_ptr<char[]> m_pPiece;  // where a piece that crosses a chunk is put together
    const char* m_pNext = nullptr;     // translated bytes not yet handed out: [m_pNext, m_pEnd), empty at first
    const char* m_pEnd = nullptr;
    const char* m_pNextNul = nullptr; // the first NUL at or after m_pNext, m_pEnd when none
    bool m_bPieceHoldsNul = false;
    bool m_bHeldCr = false; // the last raw byte so far was a CR whose successor is still unknown
    bool m_bEnded = false;  // the source is exhausted or a 0x1A was seen
    bool m_bFailed = false;
    std::error_code m_error;
    // Where the piece last read starts: within the chunk on hand when the quick path read it,
    // else (null) at m_nPieceOffset, for a piece that may begin in a chunk read before.
    const char* m_pPieceStart = nullptr;
    std::int64_t m_nPieceOffset = 0;
    std::int64_t m_nUnendedPieces = 0;
    std::int64_t m_nChunkStart = 0;  // the report's bytes before the chunk at m_pBuffer + 1
    std::int64_t m_nSourceBytes = 0; // the bytes read from the source so far
    std::int64_t m_nEndOfText = -1;  // where a 0x1A ended the report; -1 for none
    bool m_bBytesAfterEndOfText = false;
};

#pragma once

#include "ByteSource.h"

#include <cstddef>
#include <memory>

/// Reads a report in line pieces the way the classic text-mode streams do: a CR directly before
/// an LF is dropped, a lone CR stays, the byte 0x1A ends the report, and a piece holds at most
/// kPieceBytes bytes or runs up to and including its LF.
class CReportReader
{
public:
    static constexpr std::size_t kPieceBytes = 4999;
    static constexpr std::size_t kChunkBytes = 64 * 1024;

    /// `chunkBytes` (at least 1) is how much raw data one read from the source asks for.
    explicit CReportReader(CByteSource& source, std::size_t chunkBytes = kChunkBytes);

    /// Stores the next piece at `line` followed by a NUL (`line` holds kPieceBytes + 1 bytes)
    /// and gives its length, NULs within it counted. Gives false when no byte is left or a read
    /// failed; a piece cut short by a failed read is dropped.
    bool ReadPiece(char* line, std::size_t& length);
    /// Whether the piece last read holds a NUL byte; a piece without one needs no search.
    bool PieceHoldsNul() const noexcept { return m_bPieceHoldsNul; }

    bool Failed() const noexcept { return m_bFailed; }
    int ErrorNumber() const noexcept { return m_nErrorNumber; }

private:
    bool Refill();
    void Advance(const char* next) noexcept;

    CByteSource& m_source;
    std::size_t m_nChunkBytes;
    std::unique_ptr<char[]> m_pBuffer; // one byte in front of the chunk for a held-back CR
    const char* m_pNext = nullptr;     // translated bytes not yet handed out: [m_pNext, m_pEnd)
    const char* m_pEnd = nullptr;
    const char* m_pNextNul = nullptr;  // the first NUL at or after m_pNext, m_pEnd when none
    bool m_bPieceHoldsNul = false;
    bool m_bHeldCr = false;  // the last raw byte so far was a CR whose successor is still unknown
    bool m_bEnded = false;   // the source is exhausted or a 0x1A was seen
    bool m_bFailed = false;
    int m_nErrorNumber = 0;
};

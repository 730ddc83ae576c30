#pragma once

#include "convert/ByteCopy.h"
#include "convert/ByteSink.h"
#include "convert/KeptBuffer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>

/// Composes import file lines in one reused buffer and hands it to a byte sink in large blocks.
/// Text is appended as data, byte for byte; every line ends in CR LF. The first failed write
/// makes the writer fail for good: it keeps the error and writes nothing more.
class CImportWriter
{
public:
    static constexpr char kFieldSeparator = '\x03';
    static constexpr std::size_t kFlushBytes = 64 * 1024;

    explicit CImportWriter(CByteSink& sink);
    /// As above, composing in the memory `kept` holds (made anew when it has none or too
    /// little) and handing it back to `kept` when the writer ends. Nothing is written then:
    /// Flush first.
    CImportWriter(CByteSink& sink, KeptBuffer& kept);
    ~CImportWriter();
    CImportWriter(const CImportWriter&) = delete;
    CImportWriter& operator=(const CImportWriter&) = delete;

    void Append(std::string_view text)
    {
        // An empty view may carry no pointer at all, which must not be read from.
        if (text.empty())
            return;
        CopyBytes(Reserve(text.size()), text.data(), text.size());
        m_nSize += text.size();
    }
    void Append(char c)
    {
        *Reserve(1) = c;
        ++m_nSize;
    }
    /// Room for `bytes` more bytes behind what is composed; write there, then Commit the end.
    char* Reserve(std::size_t bytes)
    {
        if (m_nCapacity - m_nSize < bytes)
            Grow(bytes);
        return m_pBuffer.get() + m_nSize;
    }
    /// Takes the bytes written after Reserve up to `end` into the line.
    void Commit(const char* end) noexcept { m_nSize = static_cast<std::size_t>(end - m_pBuffer.get()); }
    /// "%d".
    void AppendInt(std::int64_t value);
    /// Ends the line with CR LF; hands the buffer to the sink once it holds kFlushBytes.
    void EndLine();
    /// Ends a line written after Reserve at `end` with CR LF (Reserve must have left room for
    /// it) and commits it, as Commit and EndLine would.
    void CommitLine(char* end)
    {
        end[0] = '\r';
        end[1] = '\n';
        Commit(end + 2);
        if (m_nSize >= kFlushBytes)
            Flush();
    }
    /// Hands everything composed so far to the sink; gives false when the writer has failed.
    bool Flush();

    void CountDim2Record() noexcept { ++m_nDim2Records; }
    std::int64_t Dim2Records() const noexcept { return m_nDim2Records; }

    bool Failed() const noexcept { return m_bFailed; }
    /// Why the writer failed; empty when it has not, or when the failure gave no reason.
    const std::error_code& Error() const noexcept { return m_error; }
    /// Takes a failure that happened outside the sink's writes (closing the file) as its own.
    void SetFailed(const std::error_code& error) noexcept;

private:
    void Grow(std::size_t bytes);

    CByteSink& m_sink;
    KeptBuffer* m_pKept = nullptr; // where the buffer goes back to when the writer ends
    std::unique_ptr<char[]> m_pBuffer;
    std::size_t m_nSize = 0;
    std::size_t m_nCapacity = 0;
    std::int64_t m_nDim2Records = 0;
    bool m_bFailed = false;
    std::error_code m_error;
};

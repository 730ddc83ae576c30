#pragma once

#include "codec/ContentHash.h"
#include "convert/ByteSink.h"
#include "runlog/RunLogEntry.h"
#include "runlog/RunLogKeeping.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>

/// How often one kind of warning or problem occurred in a report, as a line gives it.
struct RunLogCountView
{
    std::string_view kind;
    std::int64_t count = 0;
};

/// One listed report as a line gives it, from values the writer only looks at.
struct RunLogReportView
{
    std::string_view path;
    std::optional<std::int64_t> size;
    std::string_view modified; ///< ISO 8601; left out when empty
    std::optional<ContentHash> hash;
    std::int64_t records = 0;
    std::span<const RunLogCountView> warnings;
    std::span<const RunLogCountView> problems;
};

/// Composes one line of the run log in a buffer of kPieceBytes, so that a line that names any
/// number of reports takes no more memory than that: whenever the buffer fills, it goes to the
/// sink as one piece, and End gives the sink the last piece, which ends in the line feed. A line
/// that fits the buffer reaches the sink in one write. Once the sink fails, nothing more is
/// written, and End gives the failure.
class CRunLogLineWriter
{
public:
    static constexpr std::size_t kPieceBytes = 64 * 1024;

    /// `lineFeedFirst` puts a line feed before the line, in its first piece, to end a line that
    /// an earlier writer did not finish.
    explicit CRunLogLineWriter(CByteSink& sink, bool lineFeedFirst = false);
    CRunLogLineWriter(const CRunLogLineWriter&) = delete;
    CRunLogLineWriter& operator=(const CRunLogLineWriter&) = delete;

    /// The run's fields, up to its reports; `run.reports` is not looked at. What the run did
    /// with kept import files, when anything, stands after the import file.
    void Begin(const RunLogEntry& run, const RunLogKeeping* keeping = nullptr);
    /// The line that a run writes before its new file takes the import file's name: the
    /// run's fields but its outcome, the new file under "placing", the names kept files are
    /// about to take, then (by Report) its reports under "converted". Readers of runs pass it
    /// over; the next run settles it from the import file's digest when no run's line follows.
    void BeginPlacing(const RunLogEntry& run, const RunLogKeeping& keeping);
    /// The next report of the run.
    void Report(const RunLogReportView& report);
    /// Every report of a run held whole, as an entry read back from the log holds them.
    void Reports(const RunLogEntry& run);
    /// Ends the line and gives the sink what is left of it; gives why a piece was not written.
    std::error_code End();

    bool Failed() const noexcept { return static_cast<bool>(m_error); }

private:
    std::size_t Room() const noexcept { return static_cast<std::size_t>(m_pEnd - m_pAt); }
    void Put(const char* data, std::size_t size)
    {
        if (size <= Room())
        {
            std::memcpy(m_pAt, data, size);
            m_pAt += size;
        }
        else
            PutAcrossPieces(data, size);
    }
    void Put(std::string_view text) { Put(text.data(), text.size()); }
    void Put(char c)
    {
        if (m_pAt == m_pEnd)
            Spill();
        *m_pAt++ = c;
    }
    void PutAcrossPieces(const char* data, std::size_t size);
    /// Gives the sink the buffer's bytes as one piece and empties the buffer.
    void Spill();

    void String(std::string_view text);
    void Integer(std::int64_t value);
    void Hash(const ContentHash& hash);
    void Counts(std::span<const RunLogCountView> counts);
    void RunFields(const RunLogEntry& run);
    void ImportFields(const RunLogEntry& run);
    void Keeping(const RunLogKeeping& keeping);

    CByteSink& m_sink;
    std::unique_ptr<char[]> m_pBuffer;
    char* m_pAt;
    char* m_pEnd;
    std::error_code m_error;
    bool m_bFirstReport = true;
};

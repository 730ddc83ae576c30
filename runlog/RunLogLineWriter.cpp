// The run log's lines as this program writes them: one JSON object per run, its fields in a
// fixed order, composed piece by piece so that a run of many reports never holds its line.
#include "runlog/RunLogLineWriter.h"

#include "codec/JsonText.h"
#include "runlog/RunLogKeys.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace
{
/// The most an integer takes, sign included.
constexpr std::size_t kIntegerBytes = 20;
} // namespace

// The buffer is left uninitialised, as only bytes from its start up to m_pAt are ever given to the
// sink. m_pAt and m_pEnd are computed from m_pBuffer, so it must stay declared before them.
CRunLogLineWriter::CRunLogLineWriter(CByteSink& sink, bool lineFeedFirst)
    : m_sink(sink), m_pBuffer(std::make_unique_for_overwrite<char[]>(kPieceBytes)), m_pAt(m_pBuffer.get()),
      m_pEnd(m_pBuffer.get() + kPieceBytes)
{
    if (lineFeedFirst)
        Put('\n');
}

// Leaves the "reports" array open: Report or Reports may follow any number of times, and End
// closes it. A writer makes one line, since m_bFirstReport is not set back here.
void CRunLogLineWriter::Begin(const RunLogEntry& run, const RunLogKeeping* keeping)
{
    using namespace RunLogKey;
    RunFields(run);
    // Each key constant carries its separator, quotes and colon, as `{"time":` does, so only the
    // value remains to be written.
    Put(kRunLogMember<kOutcome, ','>);
    String(run.outcome);
    Put(kRunLogMember<kImportFile, ','>);
    ImportFields(run);
    if (keeping != nullptr)
        Keeping(*keeping);
    Put(kRunLogMember<kReports, ','>);
    Put('[');
}

// Ends in an open array just as Begin does, so the same Report and End complete either kind of
// line.
void CRunLogLineWriter::BeginPlacing(const RunLogEntry& run, const RunLogKeeping& keeping)
{
    using namespace RunLogKey;
    RunFields(run);
    Put(kRunLogMember<kPlacing, ','>);
    ImportFields(run);
    Keeping(keeping);
    Put(kRunLogMember<kConverted, ','>);
    Put('[');
}

void CRunLogLineWriter::Reports(const RunLogEntry& run)
{
    // Two vectors, because the spans over both are in use during the same Report call. They are
    // reused from report to report to keep their room, so a span holds only until the next report
    // refills its vector.
    std::vector<RunLogCountView> warnings;
    std::vector<RunLogCountView> problems;
    const auto views = [](const std::vector<RunLogCount>& counts, std::vector<RunLogCountView>& out) {
        out.clear();
        for (const RunLogCount& count : counts)
            out.push_back({count.kind, count.count});
        return std::span<const RunLogCountView>(out);
    };
    for (const RunLogReport& report : run.reports)
        Report({report.path, report.size, report.modified, report.hash, report.records,
                views(report.warnings, warnings), views(report.problems, problems)});
}

void CRunLogLineWriter::RunFields(const RunLogEntry& run)
{
    using namespace RunLogKey;
    Put(kRunLogMember<kTime, '{'>);
    String(run.time);
    Put(kRunLogMember<kUser, ','>);
    String(run.user);
    Put(kRunLogMember<kHost, ','>);
    String(run.host);
    Put(kRunLogMember<kProgram, ','>);
    String(run.program);
    Put(kRunLogMember<kVersion, ','>);
    String(run.version);
    Put(kRunLogMember<kDatabaseFolder, ','>);
    String(run.databaseFolder);
    Put(kRunLogMember<kNaming, ','>);
    String(run.naming);
    if (!run.reading.empty())
    {
        Put(kRunLogMember<kReading, ','>);
        String(run.reading);
    }
}

// The first member opens the object, so the name is written even when it is empty. Size and digest
// depend on being present, not on their value: a size of 0 is written.
void CRunLogLineWriter::ImportFields(const RunLogEntry& run)
{
    using namespace RunLogKey;
    Put(kRunLogMember<kName, '{'>);
    String(run.importFile);
    if (run.importSize)
    {
        Put(kRunLogMember<kSize, ','>);
        Integer(*run.importSize);
    }
    if (run.importHash)
    {
        Put(kRunLogMember<kDigest, ','>);
        Hash(*run.importHash);
    }
    Put('}');
}

// Every member here starts with a comma, so this must follow a finished member. With nothing kept,
// removed or restored it writes nothing.
void CRunLogLineWriter::Keeping(const RunLogKeeping& keeping)
{
    using namespace RunLogKey;
    if (!keeping.kept.empty())
    {
        Put(kRunLogMember<kKept, ','>);
        Put('[');
        for (std::size_t i = 0; i < keeping.kept.size(); ++i)
        {
            if (i > 0)
                Put(',');
            Put(kRunLogMember<kFrom, '{'>);
            String(keeping.kept[i].from);
            Put(kRunLogMember<kTo, ','>);
            String(keeping.kept[i].to);
            Put('}');
        }
        Put(']');
    }
    if (!keeping.removed.empty())
    {
        Put(kRunLogMember<kRemoved, ','>);
        Put('[');
        for (std::size_t i = 0; i < keeping.removed.size(); ++i)
        {
            if (i > 0)
                Put(',');
            String(keeping.removed[i]);
        }
        Put(']');
    }
    if (!keeping.restored.empty())
    {
        Put(kRunLogMember<kRestored, ','>);
        String(keeping.restored);
    }
}

void CRunLogLineWriter::Report(const RunLogReportView& report)
{
    using namespace RunLogKey;
    if (!m_bFirstReport)
        Put(',');
    m_bFirstReport = false;
    Put(kRunLogMember<kPath, '{'>);
    String(report.path);
    if (report.size)
    {
        Put(kRunLogMember<kSize, ','>);
        Integer(*report.size);
    }
    if (!report.modified.empty())
    {
        Put(kRunLogMember<kModified, ','>);
        String(report.modified);
    }
    if (report.hash)
    {
        Put(kRunLogMember<kDigest, ','>);
        Hash(*report.hash);
    }
    // Written even when there is nothing to tell: 0 records, and `{}` for no warnings or problems.
    Put(kRunLogMember<kRecords, ','>);
    Integer(report.records);
    Put(kRunLogMember<kWarnings, ','>);
    Counts(report.warnings);
    Put(kRunLogMember<kProblems, ','>);
    Counts(report.problems);
    Put('}');
}

std::error_code CRunLogLineWriter::End()
{
    // Closes the array and the run's object. At least one of these bytes is still in the buffer
    // afterwards, so the last piece is never empty.
    Put("]}\n");
    Spill();
    return m_error;
}

// With room for 10 bytes, a text of 70000 goes as 10, then a full 65536, and the last 4454 stay in
// the buffer. When the buffer is already full, the first part is 0 bytes and the spill makes room.
void CRunLogLineWriter::PutAcrossPieces(const char* data, std::size_t size)
{
    for (;;)
    {
        const std::size_t part = std::min(size, Room());
        std::memcpy(m_pAt, data, part);
        m_pAt += part;
        data += part;
        size -= part;
        if (size == 0)
            return;
        Spill();
    }
}

void CRunLogLineWriter::Spill()
{
    const auto size = static_cast<std::size_t>(m_pAt - m_pBuffer.get());
    if (!m_error && size > 0)
        m_error = m_sink.Write(m_pBuffer.get(), size);
    // Emptied after a failure too: the bytes are dropped, but callers still find room and
    // PutAcrossPieces comes to its end.
    m_pAt = m_pBuffer.get();
}

void CRunLogLineWriter::String(std::string_view text)
{
    Put('"');
    WriteJsonStringContent(text, [this](const char* data, std::size_t size) { Put(data, size); });
    Put('"');
}

void CRunLogLineWriter::Integer(std::int64_t value)
{
    // The longest value, -9223372036854775808, takes exactly 20 characters, so the conversion
    // cannot run out of room.
    char digits[kIntegerBytes];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    Put(digits, static_cast<std::size_t>(result.ptr - digits));
}

void CRunLogLineWriter::Hash(const ContentHash& hash)
{
    // Room for the digits and both quotes, with no terminating NUL. Hex digits need no escaping,
    // so this bypasses String.
    char text[ContentHash::kHexDigits + 2];
    text[0] = '"';
    hash.WriteHex(text + 1);
    text[sizeof text - 1] = '"';
    Put(text, sizeof text);
}

void CRunLogLineWriter::Counts(std::span<const RunLogCountView> counts)
{
    Put('{');
    bool first = true;
    for (const RunLogCountView& count : counts)
    {
        if (!first)
            Put(',');
        first = false;
        // A kind is a name of this program, but a line read back may hold any.
        String(count.kind);
        Put(':');
        Integer(count.count);
    }
    Put('}');
}

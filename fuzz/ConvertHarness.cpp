#include "fuzz/ConvertHarness.h"

#include "convert/ReportConverter.h"

#include <algorithm>

namespace
{
struct MemoryRun
{
    ConvertOutcome outcome;
    std::string text;
};

/// An observer that takes every call and checks that what it is told lies where it should;
/// the first fault it finds is kept.
class CCheckingObserver final : public CReportObserver
{
public:
    explicit CCheckingObserver(bool bEveryRow) : m_bEveryRow(bEveryRow) {}

    bool WantsEveryRow() const override { return m_bEveryRow; }
    void OnHeading(const HeadingObservation& heading) override
    {
        for (const std::string_view name : heading.names)
        {
            if (name.empty() || name.find('\\') != std::string_view::npos)
                Fault("a heading name is empty or holds a backslash");
        }
    }
    void OnRow(const RowObservation& row) override
    {
        const RowReading& reading = row.reading;
        if (reading.numbersRead < 0 || reading.numbersRead > 3)
            Fault("a row reads more numbers than the records hold");
        if (reading.stopIndex > row.rest.size())
            Fault("a row's reading stops behind its end");
        if (!reading.bTruePosition &&
            (reading.stopIndex < row.rest.size() ? row.rest[reading.stopIndex] : '\0') != reading.stopByte)
            Fault("a row's stop byte is not the byte where it stopped");
        if (!m_bEveryRow && !RowInDoubt(reading, row.headingColumns))
            Fault("a row in no doubt was handed over");
        for (std::size_t field = 0; field < 3; ++field)
        {
            if ((reading.outOfRange & (1U << field)) != 0 && row.placement.texts[field].empty())
                Fault("a field out of range took no number");
        }
        if (reading.outOfRange >> 3 != 0)
            Fault("a row is out of range in a field that the records do not have");
        if (reading.outOfRange != 0)
            ++m_nOutOfRangeRows;
        for (int n = 0; n < reading.numbersRead; ++n)
        {
            const std::string_view number = row.numbers[static_cast<std::size_t>(n)];
            if (number.empty() || number.data() < row.rest.data() ||
                number.data() + number.size() > row.rest.data() + row.rest.size())
                Fault("a number's text lies outside its row");
        }
    }
    void OnEnd(const ReadingEnd&) override { ++m_nEnds; }

    /// The rows told with a number beyond the range of a double.
    std::int64_t OutOfRangeRows() const { return m_nOutOfRangeRows; }

    std::string Problem() const
    {
        // An earlier fault takes precedence over a wrong count. One end is due even for bytes
        // refused as no report, since these are watched too.
        if (m_problem.empty() && m_nEnds != 1)
            return "the observer was told of " + std::to_string(m_nEnds) + " ends of one report";
        return m_problem;
    }

private:
    void Fault(const char* what)
    {
        if (m_problem.empty())
            m_problem = what;
    }

    bool m_bEveryRow;
    int m_nEnds = 0;
    std::int64_t m_nOutOfRangeRows = 0;
    std::string m_problem;
};

MemoryRun ConvertFromMemory(std::string_view bytes, std::size_t chunkBytes, std::size_t maxRead,
                            CReportObserver* observer = nullptr)
{
    // A new converter for each run keeps state from one conversion out of the next.
    CReportConverter converter(HarnessOptions());
    MemoryRun run;
    run.outcome = converter.ConvertBytes(bytes, run.text, chunkBytes, maxRead, observer);
    return run;
}

/// The field separators a line of the import file must hold: six in the READLOCK line, two in
/// a DIM2 record, none elsewhere; and no CR but the one of its line end. A report's bytes must
/// never add to them.
std::string StructureProblem(std::string_view text)
{
    while (!text.empty())
    {
        // The first CR LF ends the line, so of "a", CR, CR, LF the first CR stays inside the line
        // and is caught below.
        const std::size_t end = text.find("\r\n");
        if (end == std::string_view::npos)
            return "the output does not end in CR LF";
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 2);
        if (line.find('\r') != std::string_view::npos)
            return "a CR stands inside a line";
        const auto separators = std::count(line.begin(), line.end(), '\x03');
        const std::ptrdiff_t wanted = line.starts_with("READLOCK:") ? 6 : line.starts_with("DIM2: ") ? 2 : 0;
        // CheckImportText accepts more than two separators in a DIM2 record; here a third, such as
        // a 0x03 copied from the report into a name, is a fault.
        if (separators != wanted)
            return "a line holds " + std::to_string(separators) + " field separators instead of " +
                   std::to_string(wanted);
    }
    return {};
}
} // namespace

ConvertOptions HarnessOptions()
{
    // The engine and CheckImportText must be given the same options: with this folder the check
    // demands a DIRECTORY line after READLOCK.
    return {"D:\\QUALITY %s %d\\DB1\\", NamingChoice::FeatureName};
}

std::string ConvertAndCheck(std::string_view reportBytes, std::string& output)
{
    const MemoryRun whole = ConvertFromMemory(reportBytes, CReportReader::kChunkBytes, static_cast<std::size_t>(-1));
    output = whole.text;
    if (whole.outcome.status == ConvertOutcome::Status::NotAReport)
    {
        if (!whole.text.empty())
            return "a file that is no report gave output";
    }
    else if (whole.outcome.status != ConvertOutcome::Status::Converted)
        return "bytes from memory did not convert (status " + std::to_string(static_cast<int>(whole.outcome.status)) +
               ")";

    const ImportCheckResult check = CheckImportText(whole.text, HarnessOptions());
    if (!check.problem.empty())
        return check.problem;
    if (check.dim2Records != whole.outcome.dim2Records)
        return "the outcome counts " + std::to_string(whole.outcome.dim2Records) + " DIM2 records, the output holds " +
               std::to_string(check.dim2Records);
    if (std::string problem = StructureProblem(whole.text); !problem.empty())
        return problem;

    // Where the reads happen to end must not matter: a CR LF or a 0x1A split across two reads,
    // a piece that spans several.
    const std::size_t chunk = 1 + reportBytes.size() % 13;
    const MemoryRun pieces = ConvertFromMemory(reportBytes, chunk, 1 + reportBytes.size() % 5);
    if (pieces.text != whole.text)
        return "reading in chunks of " + std::to_string(chunk) + " bytes gives other output";

    // Watching the conversion, for the rows in doubt or for every row, changes nothing written.
    for (const bool bEveryRow : {false, true})
    {
        CCheckingObserver observer(bEveryRow);
        const MemoryRun watched = ConvertFromMemory(reportBytes, chunk, static_cast<std::size_t>(-1), &observer);
        if (watched.text != whole.text || watched.outcome.dim2Records != whole.outcome.dim2Records)
            return std::string("watching the conversion") + (bEveryRow ? " row by row" : "") + " gives other output";
        if (std::string problem = observer.Problem(); !problem.empty())
            return problem;
        // Each record whose field says inf is a row that the checks are told of, and no other.
        if (observer.OutOfRangeRows() != check.infiniteRecords)
            return "the output holds " + std::to_string(check.infiniteRecords) +
                   " records with an infinite number, the observer was told of " +
                   std::to_string(observer.OutOfRangeRows()) + (bEveryRow ? " (every row)" : " (rows in doubt)");
    }
    return {};
}

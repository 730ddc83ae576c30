// The reading of a run log line: RapidJSON's SAX reader goes through the line once and hands
// each value to a handler, which keeps only the run's fields and the report it is inside, so
// that a line of thousands of reports is never held as a tree. The handler knows where it
// stands from a small stack of the objects and arrays it is inside, at most as deep as a line
// may nest.
//
// RapidJSON is set up to read as strictly as RFC 8259 (blanks are space, tab, CR and LF; no
// comments, trailing commas or NaN), with two additions of the log's own: a line nests no
// deeper than 16 levels, and an escaped low surrogate that follows no high surrogate makes the
// line no JSON (RapidJSON would write it as three bytes), except the escapes \udc80..\udcff,
// which stand for the bytes 0x80..0xFF of no UTF-8 sequence, as the writer writes them (an
// older writer wrote them as \u0080..\u00ff, which still read as those characters). Strings
// are taken byte for byte, as the log's lines always have been, so a line written by hand with
// such bytes unescaped still reads as it did. Whole numbers are read as
// 64-bit integers; a number with a fraction or an exponent, or beyond 64 bits, is a number
// that no field takes. RapidJSON refuses a number beyond a double's range (an exponent past
// 308, or over 308 digits), which the log's readers before it took as one more such number;
// the writer writes none.
#include "runlog/RunLogLineReader.h"

#include "runlog/RunLogKeys.h"

#include <rapidjson/reader.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <utility>

namespace
{
/// How deep a value may stand, the line's object being at 0 (a report's counts stand at 4).
constexpr int kDeepestValue = 16;

/// The bytes of a line as RapidJSON reads a stream: a NUL where the line ends. A NUL inside
/// the line reads as an end too, and the reader checks that the parse stopped at the real end.
class CLineStream
{
public:
    using Ch = char;

    explicit CLineStream(std::string_view line)
        : m_pBegin(line.data()), m_pAt(line.data()), m_pEnd(line.data() + line.size())
    {}

    Ch Peek() const { return m_pAt == m_pEnd ? '\0' : *m_pAt; }
    Ch Take() { return m_pAt == m_pEnd ? '\0' : *m_pAt++; }
    std::size_t Tell() const { return static_cast<std::size_t>(m_pAt - m_pBegin); }

    // Writing is for parsing in place, which this reader does not do.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

private:
    const char* m_pBegin;
    const char* m_pAt;
    const char* m_pEnd;
};
} // namespace

// The parser may keep its own copy of the stream's position while it reads.
template <>
struct rapidjson::StreamTraits<CLineStream>
{
    enum
    {
        copyOptimization = 1 // NOLINT(readability-identifier-naming): the name RapidJSON asks for
    };
};

namespace
{
/// What an object or array that the handler is inside is to the line.
enum class Part : unsigned char
{
    Other, ///< passed over
    Run,
    ImportFile,
    Reports,
    Report,
    Counts, ///< a report's warnings or problems
};

/// The field that the value after a member's name goes to.
enum class Field : unsigned char
{
    None,
    Time,
    User,
    Host,
    Program,
    Version,
    DatabaseFolder,
    Naming,
    Reading,
    Outcome,
    ImportFile,
    Reports,
    Name,
    Path,
    Size,
    Modified,
    Digest,
    Records,
    Warnings,
    Problems,
    Count, ///< a member of a report's warnings or problems
};

/// The fields of each object of the line, by their names.
constexpr std::array kRunFields{
    std::pair{RunLogKey::kTime, Field::Time},       std::pair{RunLogKey::kUser, Field::User},
    std::pair{RunLogKey::kHost, Field::Host},       std::pair{RunLogKey::kProgram, Field::Program},
    std::pair{RunLogKey::kVersion, Field::Version}, std::pair{RunLogKey::kDatabaseFolder, Field::DatabaseFolder},
    std::pair{RunLogKey::kNaming, Field::Naming},   std::pair{RunLogKey::kReading, Field::Reading},
    std::pair{RunLogKey::kOutcome, Field::Outcome}, std::pair{RunLogKey::kImportFile, Field::ImportFile},
    std::pair{RunLogKey::kReports, Field::Reports},
};
constexpr std::array kImportFileFields{
    std::pair{RunLogKey::kName, Field::Name},
    std::pair{RunLogKey::kSize, Field::Size},
    std::pair{RunLogKey::kDigest, Field::Digest},
};
constexpr std::array kReportFields{
    std::pair{RunLogKey::kPath, Field::Path},         std::pair{RunLogKey::kSize, Field::Size},
    std::pair{RunLogKey::kModified, Field::Modified}, std::pair{RunLogKey::kDigest, Field::Digest},
    std::pair{RunLogKey::kRecords, Field::Records},   std::pair{RunLogKey::kWarnings, Field::Warnings},
    std::pair{RunLogKey::kProblems, Field::Problems},
};

template <std::size_t count>
Field FieldNamed(std::string_view key, const std::array<std::pair<std::string_view, Field>, count>& fields)
{
    for (const auto& [name, field] : fields)
    {
        if (key == name)
            return field;
    }
    return Field::None;
}

/// True when UTF-8 bytes hold the three-byte form of a UTF-16 surrogate (ED A0..BF), which only
/// raw bytes or an escaped lone low surrogate give.
bool HoldsSurrogate(std::string_view text)
{
    for (std::size_t at = text.find('\xED'); at != std::string_view::npos; at = text.find('\xED', at + 1))
    {
        if (at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) >= 0xA0)
            return true;
    }
    return false;
}

/// The value of the four hex digits at json[at]; digits that are none read as some value, so
/// that text RapidJSON has not checked yet is only looked at, never trusted.
unsigned Hex4(std::string_view json, std::size_t at)
{
    unsigned value = 0;
    for (std::size_t i = at; i < at + 4 && i < json.size(); ++i)
    {
        const char c = json[i];
        value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return value;
}

/// Calls `lone(at, unit)` for each escaped low surrogate (\uDC00..\uDFFF) of the JSON text that
/// follows no escaped high surrogate, `at` being its backslash, until `lone` returns false.
template <class Lone>
void ForEachLoneLowSurrogate(std::string_view json, Lone&& lone)
{
    bool inString = false;
    for (std::size_t at = 0; at < json.size(); ++at)
    {
        const char c = json[at];
        if (c == '"')
            inString = !inString;
        if (!inString || c != '\\')
            continue;
        const std::size_t escape = at;
        ++at; // the escaped character
        if (at >= json.size() || json[at] != 'u')
            continue;
        const unsigned unit = Hex4(json, at + 1);
        at += 4;
        if (unit >= 0xD800 && unit <= 0xDBFF)
            at += 6; // its low half, "\uXXXX"
        else if (unit >= 0xDC00 && unit <= 0xDFFF && !lone(escape, unit))
            return;
    }
}

/// True when JSON text that RapidJSON read holds an escaped low surrogate (\uDC00..\uDFFF) that
/// follows no escaped high surrogate. RapidJSON has checked every escape and every pair.
bool HoldsLoneLowSurrogate(std::string_view json)
{
    bool found = false;
    ForEachLoneLowSurrogate(json, [&](std::size_t, unsigned) { return !(found = true); });
    return found;
}

/// True when the line may hold the escape of a byte of no UTF-8 sequence, "\udcXX" with XX of
/// 80 to FF in either case: a look for the text alone, before the line is read.
bool MayHoldByteEscape(std::string_view line)
{
    for (std::size_t at = line.find("\\u"); at != std::string_view::npos; at = line.find("\\u", at + 1))
    {
        if (at + 4 < line.size() && (line[at + 2] | 0x20) == 'd' && (line[at + 3] | 0x20) == 'c' &&
            std::string_view("89abcdefABCDEF").find(line[at + 4]) != std::string_view::npos)
            return true;
    }
    return false;
}

/// The line with each lone escape "\udcXX" (XX of 80 to FF) put as the byte XX, which strings
/// then hold as it is: the writer writes a byte of no UTF-8 sequence so, and a name of real
/// characters never reads as such a byte. Every other escape stays as it is.
std::string WithBytesOfEscapes(std::string_view line)
{
    std::string bytes;
    std::size_t done = 0;
    ForEachLoneLowSurrogate(line, [&](std::size_t at, unsigned unit) {
        // The line is not read yet: an escape of other digits than hex ones stays, and fails.
        const auto hex = [&](std::size_t i) { return std::isxdigit(static_cast<unsigned char>(line[i])) != 0; };
        if (unit >= 0xDC80 && unit <= 0xDCFF && at + 5 < line.size() && hex(at + 4) && hex(at + 5))
        {
            bytes.append(line.substr(done, at - done));
            bytes += static_cast<char>(unit - 0xDC00);
            done = at + 6;
        }
        return true;
    });
    bytes.append(line.substr(done));
    return bytes;
}

/// The handler of RapidJSON's events for one line. A handler method that returns false stops
/// the reading: the line is then no line of the log's.
class CLineHandler
{
public:
    using Ch = char;

    CLineHandler(RunLogEntry& run, const std::function<void(RunLogReport&)>& report) : m_run(run), m_giveReport(report)
    {}

    /// True when the line, read to its end, has the members a line of the log must have.
    bool IsRun() const { return m_bTime && m_bImportFile && m_bReports; }
    /// True when the line's object has a member "time".
    bool HasTime() const { return m_bTime; }
    /// True when a string or name held the bytes of a surrogate.
    bool SawSurrogate() const { return m_bSurrogate; }

    bool Null() { return Scalar(); }
    bool Bool(bool) { return Scalar(); }
    bool Int(int value) { return Integer(value); }
    bool Uint(unsigned value) { return Integer(value); }
    bool Int64(std::int64_t value) { return Integer(value); }
    bool Uint64(std::uint64_t value)
    {
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return Scalar();
        return Integer(static_cast<std::int64_t>(value));
    }
    bool Double(double) { return Scalar(); }
    bool RawNumber(const Ch*, rapidjson::SizeType, bool) { return Scalar(); }

    bool String(const Ch* data, rapidjson::SizeType size, bool)
    {
        const std::string_view text(data, size);
        m_bSurrogate = m_bSurrogate || HoldsSurrogate(text);
        const Field field = TakeField();
        if (!Fits(field))
            return false;
        switch (field)
        {
        case Field::Time:
            m_run.time = text;
            break;
        case Field::User:
            m_run.user = text;
            break;
        case Field::Host:
            m_run.host = text;
            break;
        case Field::Program:
            m_run.program = text;
            break;
        case Field::Version:
            m_run.version = text;
            break;
        case Field::DatabaseFolder:
            m_run.databaseFolder = text;
            break;
        case Field::Naming:
            m_run.naming = text;
            break;
        case Field::Reading:
            m_run.reading = text;
            break;
        case Field::Outcome:
            m_run.outcome = text;
            break;
        case Field::Name:
            m_run.importFile = text;
            break;
        case Field::Path:
            m_report.path = text;
            break;
        case Field::Modified:
            m_report.modified = text;
            break;
        case Field::Digest:
            (Inside() == Part::ImportFile ? m_run.importHash : m_report.hash) = ContentHash::FromHex(text);
            break;
        default:
            break;
        }
        return true;
    }

    bool Key(const Ch* data, rapidjson::SizeType size, bool)
    {
        const std::string_view key(data, size);
        m_bSurrogate = m_bSurrogate || HoldsSurrogate(key);
        Field field = Field::None;
        std::uint32_t* seen = nullptr;
        switch (Inside())
        {
        case Part::Run:
            field = FieldNamed(key, kRunFields);
            seen = &m_nRunSeen;
            break;
        case Part::ImportFile:
            field = FieldNamed(key, kImportFileFields);
            seen = &m_nImportFileSeen;
            break;
        case Part::Report:
            field = FieldNamed(key, kReportFields);
            seen = &m_nReportSeen;
            break;
        case Part::Counts:
            field = Field::Count;
            m_strKind = key;
            break;
        default:
            break;
        }
        // Of a member given twice the first counts.
        if (seen != nullptr && field != Field::None)
        {
            const std::uint32_t bit = 1u << static_cast<unsigned>(field);
            if ((*seen & bit) != 0)
                field = Field::None;
            *seen |= bit;
        }
        m_field = field;
        return true;
    }

    bool StartObject()
    {
        if (m_nDepth > kDeepestValue)
            return false;
        if (m_nDepth == 0)
            return Enter(Part::Run);
        if (Inside() == Part::Reports)
        {
            m_report.path.clear();
            m_report.size.reset();
            m_report.modified.clear();
            m_report.hash.reset();
            m_report.records = 0;
            m_report.warnings.clear();
            m_report.problems.clear();
            m_nReportSeen = 0;
            return Enter(Part::Report);
        }
        switch (TakeField())
        {
        case Field::Time:
            m_bTime = true;
            break;
        case Field::ImportFile:
            m_bImportFile = true;
            return Enter(Part::ImportFile);
        case Field::Reports:
            return false; // reports that are no array
        case Field::Warnings:
            m_pCounts = &m_report.warnings;
            return Enter(Part::Counts);
        case Field::Problems:
            m_pCounts = &m_report.problems;
            return Enter(Part::Counts);
        default:
            break;
        }
        return Enter(Part::Other);
    }

    bool EndObject(rapidjson::SizeType)
    {
        if (Leave() == Part::Report)
            m_giveReport(m_report);
        return true;
    }

    bool StartArray()
    {
        if (m_nDepth > kDeepestValue || m_nDepth == 0 || Inside() == Part::Reports)
            return false; // too deep, no object, or a report that is no object
        switch (TakeField())
        {
        case Field::Time:
            m_bTime = true;
            break;
        case Field::ImportFile:
            return false; // an import file that is no object
        case Field::Reports:
            m_bReports = true;
            return Enter(Part::Reports);
        default:
            break;
        }
        return Enter(Part::Other);
    }

    bool EndArray(rapidjson::SizeType)
    {
        Leave();
        return true;
    }

private:
    Part Inside() const { return m_parts[static_cast<std::size_t>(m_nDepth - 1)]; }

    bool Enter(Part part)
    {
        m_parts[static_cast<std::size_t>(m_nDepth++)] = part;
        return true;
    }

    Part Leave() { return m_parts[static_cast<std::size_t>(--m_nDepth)]; }

    /// The field that the value now read goes to; the next value needs a name of its own.
    Field TakeField()
    {
        const Field field = m_field;
        m_field = Field::None;
        return field;
    }

    /// True when a value other than an object or array may stand here; notes the time's.
    bool Fits(Field field)
    {
        if (m_nDepth > kDeepestValue || m_nDepth == 0 || Inside() == Part::Reports)
            return false; // too deep, no object, or a report that is no object
        if (field == Field::Time)
            m_bTime = true;
        // An import file that is no object, or reports that are no array, make no line of the
        // log's.
        return field != Field::ImportFile && field != Field::Reports;
    }

    /// A value that no field of the line takes as it is.
    bool Scalar() { return Fits(TakeField()); }

    bool Integer(std::int64_t value)
    {
        const Field field = TakeField();
        if (!Fits(field))
            return false;
        switch (field)
        {
        case Field::Size:
            (Inside() == Part::ImportFile ? m_run.importSize : m_report.size) = value;
            break;
        case Field::Records:
            m_report.records = value;
            break;
        case Field::Count:
            m_pCounts->push_back({m_strKind, value});
            break;
        default:
            break;
        }
        return true;
    }

    RunLogEntry& m_run;
    const std::function<void(RunLogReport&)>& m_giveReport;
    RunLogReport m_report;                         ///< the report being read
    std::vector<RunLogCount>* m_pCounts = nullptr; ///< the counts being read
    std::string m_strKind;                         ///< the name of the count being read
    std::array<Part, kDeepestValue + 1> m_parts{};
    int m_nDepth = 0; ///< how many objects and arrays the handler is inside
    Field m_field = Field::None;
    std::uint32_t m_nRunSeen = 0; ///< a bit for each field the run's object named
    std::uint32_t m_nImportFileSeen = 0;
    std::uint32_t m_nReportSeen = 0;
    bool m_bTime = false;
    bool m_bImportFile = false;
    bool m_bReports = false;
    bool m_bSurrogate = false;
};
} // namespace

namespace
{
/// Reads the line with the handler; false when it is no JSON the log's lines may be.
bool ReadWith(std::string_view line, CLineHandler& handler)
{
    std::string withBytes;
    if (MayHoldByteEscape(line))
    {
        withBytes = WithBytesOfEscapes(line);
        line = withBytes;
    }
    CLineStream stream(line);
    rapidjson::Reader reader;
    // No flag: RFC 8259 and no more; strings byte for byte (no kParseValidateEncodingFlag);
    // the whole line one value (no kParseStopWhenDoneFlag), as far as a NUL, hence the check of
    // where it stopped; numbers as integers or doubles, of which no field takes the doubles.
    constexpr unsigned kFlags = rapidjson::kParseNoFlags;
    if (reader.Parse<kFlags>(stream, handler).IsError() || stream.Tell() != line.size())
        return false;
    return !handler.SawSurrogate() || !HoldsLoneLowSurrogate(line);
}
} // namespace

bool IsRunLogObject(std::string_view line)
{
    RunLogEntry run;
    const std::function<void(RunLogReport&)> report = [](RunLogReport&) {};
    CLineHandler handler(run, report);
    return ReadWith(line, handler) && handler.HasTime();
}

bool ReadRunLogLine(std::string_view line, RunLogEntry& run, const std::function<void(RunLogReport&)>& report)
{
    run.time.clear();
    run.user.clear();
    run.host.clear();
    run.program.clear();
    run.version.clear();
    run.databaseFolder.clear();
    run.naming.clear();
    run.reading.clear();
    run.outcome.clear();
    run.importFile.clear();
    run.importSize.reset();
    run.importHash.reset();

    CLineHandler handler(run, report);
    if (!ReadWith(line, handler))
        return false;
    return handler.IsRun();
}

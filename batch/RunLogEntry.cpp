/*
 * Turns a run's entry into one line of JSON and reads such a line back. Writing appends piece by
 * piece to a single string, and one flag decides where commas go; the form that takes a whole
 * entry hands its reports one at a time to the form that takes a callback. Reading parses the line
 * into a value tree first, refuses it when its basic shape is wrong, and takes damaged details as
 * missing. Both directions spell the member names out, so a name changed in one must change in the
 * other.
 */
#include "batch/RunLogEntry.h"

#include "batch/JsonText.h"
#include "batch/JsonValue.h"

#include <charconv>

namespace
{
class CLineWriter
{
public:
    explicit CLineWriter(std::string& out) : m_out(out) {}

    void Open(char bracket)
    {
        m_out += bracket;
        m_first = true;
    }
    void Close(char bracket)
    {
        m_out += bracket;
        // The closed object or array was itself a member or element of the level around it, so
        // whatever follows there needs a comma. This is why one flag serves every depth without a
        // stack.
        m_first = false;
    }
    void Key(std::string_view name)
    {
        if (!m_first)
            m_out += ',';
        m_first = false;
        AppendJsonString(m_out, name);
        m_out += ':';
    }
    // Must come before Open for each object in an array, since Open itself writes no comma.
    void Element()
    {
        if (!m_first)
            m_out += ',';
        m_first = false;
    }
    void String(std::string_view name, std::string_view value)
    {
        Key(name);
        AppendJsonString(m_out, value);
    }
    void Integer(std::string_view name, std::int64_t value)
    {
        Key(name);
        // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot
        // run out of room. No terminating zero is written; the length comes from result.ptr.
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        m_out.append(digits, result.ptr);
    }
    // Without a value the key is left out too, so that an unknown size is not mistaken for 0.
    void OptionalInteger(std::string_view name, const std::optional<std::int64_t>& value)
    {
        if (value)
            Integer(name, *value);
    }
    // NamesAWantedDigest searches lines for the key, colon and opening quote as one unbroken text,
    // so a blank after the colon would hide the digest from it.
    void OptionalHash(std::string_view name, const std::optional<ContentHash>& hash)
    {
        if (hash)
            String(name, hash->Hex());
    }
    void Counts(std::string_view name, const std::vector<RunLogCount>& counts)
    {
        Key(name);
        Open('{');
        for (const RunLogCount& count : counts)
            Integer(count.kind, count.count);
        Close('}');
    }

private:
    std::string& m_out;
    bool m_first = true;
};

std::optional<ContentHash> HashMember(const JsonValue& object, std::string_view name)
{
    return ContentHash::FromHex(object.StringMember(name));
}

std::vector<RunLogCount> CountsMember(const JsonValue& object, std::string_view name)
{
    std::vector<RunLogCount> counts;
    const JsonValue* member = object.Member(name);
    if (member == nullptr || member->type != JsonValue::Type::Object)
        return counts;
    for (const auto& [kind, value] : member->members)
    {
        if (value.type != JsonValue::Type::Number)
            continue;
        std::int64_t count = 0;
        const char* end = value.text.data() + value.text.size();
        const auto [stop, error] = std::from_chars(value.text.data(), end, count);
        // The digits must fill the whole text: 12 is kept, while 1.5 stops at the point and is
        // dropped, as is a number too large for 64 bits.
        if (error == std::errc() && stop == end)
            counts.push_back({kind, count});
    }
    return counts;
}
} // namespace

std::string RunLogLine(const RunLogEntry& entry)
{
    return RunLogLine(entry, entry.reports.size(),
                      [&](std::size_t index, RunLogReport& report) { report = entry.reports[index]; });
}

std::string RunLogLine(const RunLogEntry& entry, std::size_t reportCount,
                       const std::function<void(std::size_t index, RunLogReport& report)>& fill)
{
    std::string line;
    // About what a report takes, so that the line grows only seldom.
    line.reserve(512 + reportCount * 320);
    CLineWriter out(line);
    out.Open('{');
    out.String("time", entry.time);
    out.String("user", entry.user);
    out.String("host", entry.host);
    out.String("program", entry.program);
    out.String("version", entry.version);
    out.String("databaseFolder", entry.databaseFolder);
    out.String("naming", entry.naming);
    out.String("outcome", entry.outcome);
    out.Key("importFile");
    out.Open('{');
    out.String("name", entry.importFile);
    out.OptionalInteger("size", entry.importSize);
    out.OptionalHash("xxh3", entry.importHash);
    out.Close('}');
    out.Key("reports");
    out.Open('[');
    // One object serves all reports, so fill must set or clear every field; a size left from
    // report 0 would otherwise be logged for report 1.
    RunLogReport report;
    for (std::size_t i = 0; i < reportCount; ++i)
    {
        fill(i, report);
        out.Element();
        out.Open('{');
        out.String("path", report.path);
        out.OptionalInteger("size", report.size);
        if (!report.modified.empty())
            out.String("modified", report.modified);
        out.OptionalHash("xxh3", report.hash);
        out.Integer("records", report.records);
        out.Counts("warnings", report.warnings);
        out.Counts("problems", report.problems);
        out.Close('}');
    }
    out.Close(']');
    out.Close('}');
    // LookUpEarlierConversions takes a last line without its line feed as cut and does not read
    // it.
    line += '\n';
    return line;
}

std::optional<RunLogEntry> ParseRunLogLine(std::string_view line)
{
    const std::optional<JsonValue> value = ParseJson(line);
    if (!value || value->type != JsonValue::Type::Object)
        return std::nullopt;
    const JsonValue* importFile = value->Member("importFile");
    const JsonValue* reports = value->Member("reports");
    if (value->Member("time") == nullptr || importFile == nullptr || importFile->type != JsonValue::Type::Object ||
        reports == nullptr || reports->type != JsonValue::Type::Array)
        return std::nullopt;

    RunLogEntry entry;
    entry.time = value->StringMember("time");
    entry.user = value->StringMember("user");
    entry.host = value->StringMember("host");
    entry.program = value->StringMember("program");
    entry.version = value->StringMember("version");
    entry.databaseFolder = value->StringMember("databaseFolder");
    entry.naming = value->StringMember("naming");
    entry.outcome = value->StringMember("outcome");
    entry.importFile = importFile->StringMember("name");
    entry.importSize = importFile->IntegerMember("size");
    entry.importHash = HashMember(*importFile, "xxh3");
    for (const JsonValue& item : reports->items)
    {
        // One element that is no object refuses the whole line, not just that report.
        if (item.type != JsonValue::Type::Object)
            return std::nullopt;
        RunLogReport& report = entry.reports.emplace_back();
        report.path = item.StringMember("path");
        report.size = item.IntegerMember("size");
        report.modified = item.StringMember("modified");
        report.hash = HashMember(item, "xxh3");
        // A missing count becomes 0, and CLookup passes over such a report as an earlier
        // conversion.
        report.records = item.IntegerMember("records").value_or(0);
        report.warnings = CountsMember(item, "warnings");
        report.problems = CountsMember(item, "problems");
    }
    return entry;
}

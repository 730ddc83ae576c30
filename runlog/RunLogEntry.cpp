#include "runlog/RunLogEntry.h"

#include "convert/StringSink.h"
#include "runlog/JsonValue.h"
#include "runlog/RunLogLineWriter.h"

#include <charconv>

namespace
{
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
        if (error == std::errc() && stop == end)
            counts.push_back({kind, count});
    }
    return counts;
}
} // namespace

std::string RunLogLine(const RunLogEntry& entry)
{
    std::string line;
    CStringSink sink(line);
    CRunLogLineWriter writer(sink);
    writer.Begin(entry);
    std::vector<RunLogCountView> warnings;
    std::vector<RunLogCountView> problems;
    const auto views = [](const std::vector<RunLogCount>& counts, std::vector<RunLogCountView>& out) {
        out.clear();
        for (const RunLogCount& count : counts)
            out.push_back({count.kind, count.count});
        return std::span<const RunLogCountView>(out);
    };
    for (const RunLogReport& report : entry.reports)
        writer.Report({report.path, report.size, report.modified, report.hash, report.records,
                       views(report.warnings, warnings), views(report.problems, problems)});
    writer.End();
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
        if (item.type != JsonValue::Type::Object)
            return std::nullopt;
        RunLogReport& report = entry.reports.emplace_back();
        report.path = item.StringMember("path");
        report.size = item.IntegerMember("size");
        report.modified = item.StringMember("modified");
        report.hash = HashMember(item, "xxh3");
        report.records = item.IntegerMember("records").value_or(0);
        report.warnings = CountsMember(item, "warnings");
        report.problems = CountsMember(item, "problems");
    }
    return entry;
}

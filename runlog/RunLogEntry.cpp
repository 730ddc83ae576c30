#include "runlog/RunLogEntry.h"

#include "convert/StringSink.h"
#include "runlog/RunLogLineReader.h"
#include "runlog/RunLogLineWriter.h"

#include <utility>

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
    RunLogEntry entry;
    if (!ReadRunLogLine(line, entry, [&](RunLogReport& report) { entry.reports.push_back(std::move(report)); }))
        return std::nullopt;
    return entry;
}

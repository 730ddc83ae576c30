/*
 * Turns an entry into its log line and back: the writer fills a string through a sink, and the
 * reader passes each report to a callback that moves it into the entry.
 */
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
    writer.Reports(entry);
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

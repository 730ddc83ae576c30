/*
 * Reads the run log into a list of entries, and words a single run as one line of text. Each line
 * of a block is parsed on its own, so an unreadable one adds to a count and the lines after it are
 * still read.
 */
#include "runlog/RunHistory.h"

#include "codec/Utf8.h"
#include "runlog/RunLogLines.h"
#include "runlog/RunLogPlacing.h"

RunHistory ReadRunHistory(CByteSource& log)
{
    RunHistory history;
    const RunLogLinesEnd end = ForEachRunLogBlock(log, [&](std::string_view block) {
        ForEachLineOfBlock(block, [&](std::string_view line) {
            if (std::optional<RunLogEntry> entry = ParseRunLogLine(line))
                history.runs.push_back(std::move(*entry));
            else if (!IsPlacingLine(line)) // the line before a placement, which its run's line follows
                ++history.unreadableLines;
        });
    });
    // A read error does not discard the runs read before it: they are returned beside the error,
    // so a caller has to look at both.
    history.lastLineCut = end.lastLineCut;
    history.error = end.error;
    return history;
}

std::string ShortTime(std::string_view iso8601)
{
    // "YYYY-MM-DDThh:mm..." is at least 16 characters with a T at 10.
    if (iso8601.size() < 16 || iso8601[10] != 'T')
        return std::string(iso8601);
    // Seconds and offset are cut without converting: "2026-12-20T14:03:55+01:00" becomes
    // "2026-12-20 14:03", still in the zone it was written in.
    std::string shown(iso8601.substr(0, 16));
    shown[10] = ' ';
    return shown;
}

std::int64_t RecordsOfRun(const RunLogEntry& run)
{
    std::int64_t records = 0;
    for (const RunLogReport& report : run.reports)
        records += report.records;
    return records;
}

std::string HistoryLine(const RunLogEntry& run)
{
    // Only a count of 1 takes the singular, so none reads "0 records".
    const auto counted = [](std::int64_t count, const char* one, const char* many) {
        return std::to_string(count) + ' ' + (count == 1 ? one : many);
    };
    std::string line = ShortTime(run.time);
    line += "  ";
    line += run.user.empty() ? std::string("?") : VisibleUtf8(run.user);
    if (!run.host.empty())
        line += " on " + VisibleUtf8(run.host);
    line += "  " + counted(static_cast<std::int64_t>(run.reports.size()), "report", "reports");
    line += "  " + counted(RecordsOfRun(run), "record", "records");
    line += "  " + run.outcome;
    // What went wrong in the run, so that a partial run does not read as a clean one.
    std::int64_t failed = 0;
    std::int64_t warnings = 0;
    for (const RunLogReport& report : run.reports)
    {
        // A report counts once however many problems it has, while warnings add up their counts:
        // two kinds seen 2 and 3 times give "5 warnings".
        if (!report.problems.empty())
            ++failed;
        for (const RunLogCount& warning : report.warnings)
            warnings += warning.count;
    }
    if (failed > 0)
        line += ", " + counted(failed, "report failed", "reports failed");
    if (warnings > 0)
        line += ", " + counted(warnings, "warning", "warnings");
    return line;
}

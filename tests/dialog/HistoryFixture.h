#pragma once

// A small run log for the history windows' tests: an older run that converted one report, and
// a newer one that changed nothing.

#include "runlog/RunLogEntry.h"
#include "tests/runlog/LoggedRun.h"

#include <string>

/// The log's bytes: the older run's line (its report at `olderReport`, 4321 bytes, 6 records,
/// one unreadable row), then the newer run's (its report "HSG-220.rtf").
inline std::string TwoRunLog(const std::string& olderReport)
{
    RunLogEntry older = LoggedRun("2026-12-20T14:03:11+01:00", "converted");
    RunLogReport& report = older.reports.emplace_back();
    report.path = olderReport;
    report.size = 4321;
    report.records = 6;
    report.warnings = {{"unreadable row", 1}};
    RunLogEntry newer = older;
    newer.time = "2026-12-21T08:00:00+01:00";
    newer.outcome = "nothing changed";
    newer.reports[0].path = "HSG-220.rtf";
    return RunLogLine(older) + RunLogLine(newer);
}

/*
 * Writes runs as log lines, reads them back to check that they return unchanged, and checks the
 * one-line text shown for each.
 */
#include "runlog/RunHistory.h"
#include "convert/MemorySource.h"
#include "runlog/RunLogEntry.h"
#include "runlog/RunLogLineWriter.h"
#include "tests/runlog/LoggedRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

TEST(RunHistoryTest, EveryRunOfTheLogAndHowALineShowsIt)
{
    RunLogEntry first = LoggedRun("2026-12-20T14:03:11+01:00", "converted");
    first.reports.resize(3);
    first.reports[0].records = 40;
    first.reports[1].records = 1;
    RunLogEntry second = first;
    second.time = "2026-12-21T08:00:00-05:00";
    second.host.clear();
    second.outcome = "failed";
    second.reports.resize(1);
    second.reports[0].records = 1;

    // Between the two runs stands valid JSON that is no run, which counts as unreadable. The end
    // has no line break, so it sets lastLineCut and is not counted as unreadable too.
    const std::string log = RunLogLine(first) + "{\"other\":\"program\"}\n" + RunLogLine(second) + "{\"time\":";
    CMemorySource source(log, 100);
    const RunHistory history = ReadRunHistory(source);
    ASSERT_EQ(history.runs.size(), 2u);
    EXPECT_EQ(history.runs[0], first);
    EXPECT_EQ(history.runs[1], second);
    EXPECT_EQ(history.unreadableLines, 1u);
    EXPECT_TRUE(history.lastLineCut);

    // The records are summed over the reports, 40 + 1 + 0 = 41. The time keeps its own clock,
    // without seconds or offset.
    EXPECT_EQ(HistoryLine(first), "2026-12-20 14:03  quality on CMM-2  3 reports  41 records  converted");
    EXPECT_EQ(HistoryLine(second), "2026-12-21 08:00  quality  1 report  1 record  failed");
    EXPECT_EQ(ShortTime("yesterday"), "yesterday");

    // A partial run counts its failed reports and its warnings.
    RunLogEntry partial = first;
    // Two reports with problems give "2 reports failed", and the warning counts add up to 3 + 1 =
    // 4, though the outcome itself is still "converted".
    partial.reports[1].problems = {{"not-opened", 1}};
    partial.reports[2].problems = {{"not-opened", 1}};
    partial.reports[0].warnings = {{"unreadable-row", 3}, {"column-order", 1}};
    EXPECT_EQ(HistoryLine(partial),
              "2026-12-20 14:03  quality on CMM-2  3 reports  41 records  converted, 2 reports failed, 4 warnings");
}

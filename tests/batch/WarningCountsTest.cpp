#include "batch/WarningCounts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// The warning counts of a run's reports are packed one report after the other; each report's
// come back as they went in, whatever their size.
TEST(WarningCountsTest, EachReportsCountsComeBackInTheirOrder)
{
    using Kind = BatchWarning::Kind;
    const std::vector<std::vector<ReportWarningCount>> reports = {
        {{Kind::UnreadableRow, 1}, {Kind::ColumnOrder, 127}, {Kind::ColumnOrder, 128}},
        {},
        {{Kind::CutReport, std::int64_t{1} << 40}, {Kind::EmptyName, INT64_MAX}, {Kind::ConvertedBefore, 0}},
    };
    CWarningCounts packed;
    std::vector<std::size_t> bytes;
    for (const std::vector<ReportWarningCount>& counts : reports)
    {
        std::size_t added = 0;
        for (const ReportWarningCount& count : counts)
            added += packed.Add(count);
        bytes.push_back(added);
    }
    std::size_t offset = 0;
    for (std::size_t r = 0; r < reports.size(); ++r)
    {
        std::vector<std::pair<Kind, std::int64_t>> back;
        offset = packed.ForEach(offset, bytes[r],
                                [&](const ReportWarningCount& count) { back.emplace_back(count.kind, count.count); });
        std::vector<std::pair<Kind, std::int64_t>> expected;
        for (const ReportWarningCount& count : reports[r])
            expected.emplace_back(count.kind, count.count);
        EXPECT_EQ(back, expected) << r;
    }
}

// Marked at the first count of each report that has any, the counts give each report's back
// without a length kept for it; the reports without warnings take nothing.
TEST(WarningCountsTest, EachReportsCountsEndWhereTheNextReportsBegin)
{
    using Kind = BatchWarning::Kind;
    const std::vector<std::vector<ReportWarningCount>> reports = {
        {{Kind::UnreadableRow, 1}, {Kind::ColumnOrder, 300}},
        {},
        {{Kind::CutReport, std::int64_t{1} << 40}},
        {},
        {{Kind::EmptyName, INT64_MAX}, {Kind::UnreadableRow, 0}, {Kind::StationFile, 127}},
    };
    CWarningCounts packed;
    for (const std::vector<ReportWarningCount>& counts : reports)
    {
        packed.StartReport();
        for (const ReportWarningCount& count : counts)
            packed.Add(count);
    }
    std::size_t offset = 0;
    for (std::size_t r = 0; r < reports.size(); ++r)
    {
        if (reports[r].empty())
            continue;
        std::vector<std::pair<Kind, std::int64_t>> back;
        offset = packed.ForEachOfReport(
            offset, [&](const ReportWarningCount& count) { back.emplace_back(count.kind, count.count); });
        std::vector<std::pair<Kind, std::int64_t>> expected;
        for (const ReportWarningCount& count : reports[r])
            expected.emplace_back(count.kind, count.count);
        EXPECT_EQ(back, expected) << r;
    }
}

#include "BatchSummary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
ReportResult Report(const std::string& path, bool converted, std::int64_t records, std::string problem = {})
{
    ReportResult report;
    report.reportPath = path;
    report.converted = converted;
    report.dim2Records = records;
    report.problem = std::move(problem);
    return report;
}

BatchResult WithProblems(std::size_t count)
{
    BatchResult result;
    for (std::size_t i = 0; i < count; ++i)
    {
        result.reports.push_back(Report("r" + std::to_string(i) + ".rtf", false, 0, "p" + std::to_string(i)));
        result.problems.push_back("p" + std::to_string(i));
    }
    return result;
}

TEST(BatchSummaryTest, CleanRunSaysExactlyProcessComplete)
{
    BatchResult result;
    result.reports = {Report("a.rtf", true, 3), Report("b.rtf", true, 1)};
    const BatchSummary summary = ComposeSummary(result);
    EXPECT_EQ(summary.Text(), "Process Complete!");
    EXPECT_TRUE(summary.problems.empty());
    EXPECT_TRUE(summary.notes.empty());
}

// A report without measurement data is no failure, but the user learns which one it was;
// a report that failed with no records is a problem and not noted a second time.
TEST(BatchSummaryTest, NamesReportsWithoutMeasurementData)
{
    BatchResult result;
    result.reports = {Report("a.rtf", true, 3), Report("empty.rtf", true, 0)};
    EXPECT_EQ(ComposeSummary(result).Text(), "Process Complete!\nno measurement data in report 'empty.rtf'");

    result.reports.push_back(Report("gone.rtf", false, 0, "cannot open report 'gone.rtf': No such file or directory"));
    result.problems.push_back(result.reports.back().problem);
    const BatchSummary summary = ComposeSummary(result);
    EXPECT_EQ(summary.completion, "");
    EXPECT_EQ(summary.Text(), "cannot open report 'gone.rtf': No such file or directory\n"
                              "no measurement data in report 'empty.rtf'");
}

// A long list is cut so that a message box stays on the screen, and says how much was left out.
TEST(BatchSummaryTest, ListsTheFirstProblemsAndCountsTheRest)
{
    struct LimitCase
    {
        std::size_t problems;
        std::vector<std::string> expectedTail; // the lines after the first twenty
    };
    const LimitCase cases[] = {
        {20, {}},
        {21, {"and 1 more problem"}},
        {25, {"and 5 more problems"}},
    };
    for (const LimitCase& c : cases)
    {
        SCOPED_TRACE(c.problems);
        const BatchSummary summary = ComposeSummary(WithProblems(c.problems));
        ASSERT_EQ(summary.problems.size(), 20 + c.expectedTail.size());
        EXPECT_EQ(summary.problems.front(), "p0");
        EXPECT_EQ(summary.problems[19], "p19");
        EXPECT_EQ(std::vector<std::string>(summary.problems.begin() + 20, summary.problems.end()), c.expectedTail);
    }
}

TEST(BatchSummaryTest, CutsTheNoDataListToo)
{
    BatchResult result;
    for (int i = 0; i < 23; ++i)
        result.reports.push_back(Report("e" + std::to_string(i) + ".rtf", true, 0));
    const BatchSummary summary = ComposeSummary(result);
    ASSERT_EQ(summary.notes.size(), 21u);
    EXPECT_EQ(summary.notes.back(), "and 3 more reports without measurement data");

    // Without a limit every problem is listed, as the command line prints them.
    EXPECT_EQ(ComposeSummary(WithProblems(30), 1000).problems.size(), 30u);
}
} // namespace

// The history table of a report folder.
#include "dialog/HistoryTable.h"

#include "convert/MemorySource.h"
#include "tests/runlog/LoggedRun.h"

#include <gtest/gtest.h>

// The log lists runs oldest first, as they were appended, while the table turns them round: row 0
// is the run of 21 December and row 1 that of 20 December.
TEST(HistoryTableTest, RunsNewestFirstWithTheReportsOfEach)
{
    RunLogEntry older = LoggedRun("2026-12-20T14:03:11+01:00", "converted");
    // This reference points into the vector of reports, so bracket must be filled in before the
    // next emplace_back, which may move the elements and leave it dangling.
    RunLogReport& bracket = older.reports.emplace_back();
    bracket.path = "BRACKET-7.rtf";
    bracket.size = 4321;
    bracket.modified = "2026-12-20T13:58:40+01:00";
    bracket.records = 6;
    bracket.warnings = {{"unreadable row", 1}, {"column order", 1}};
    RunLogReport& typo = older.reports.emplace_back();
    typo.path = "typo.rtf";
    typo.problems = {{"not opened", 1}};
    const RunLogEntry newer = LoggedRun("2026-12-21T08:00:00+01:00", "nothing changed");

    const std::string log = RunLogLine(older) + RunLogLine(newer);
    CMemorySource source(log);
    const CHistoryTable table(source, "RTF2Qastor11-runs.jsonl", "/nowhere/");
    // The cells below are addressed by row, so a wrong count has to end the test here.
    ASSERT_EQ(table.RunCount(), 2u);
    EXPECT_EQ(table.RunCell(0, 0), "2026-12-21 08:00");
    EXPECT_EQ(table.RunCell(0, 5), "nothing changed");
    EXPECT_EQ(table.ReportCount(0), 0u);
    std::vector<std::string> run;
    // Walking the table's own column list makes a column added or dropped there fail the
    // comparison below.
    for (std::size_t column = 0; column < CHistoryTable::kRunColumns.size(); ++column)
        run.push_back(table.RunCell(1, column));
    // Times are cut to the minute and lose their offset. The 2 counts both reports, and the 6
    // comes from BRACKET-7.rtf alone, since typo.rtf was given no records.
    EXPECT_EQ(run, (std::vector<std::string>{"2026-12-20 14:03", "quality", "CMM-2", "2", "6", "converted", ""}));
    EXPECT_EQ(table.KeptPath(1), "");
    ASSERT_EQ(table.ReportCount(1), 2u);
    std::vector<std::string> report;
    for (std::size_t column = 0; column < CHistoryTable::kReportColumns.size(); ++column)
        report.push_back(table.ReportCell(1, 0, column));
    // Warnings are joined in logged order, each kind followed by its count; the last cell is empty
    // because this report has no problems.
    EXPECT_EQ(report, (std::vector<std::string>{"BRACKET-7.rtf", "4321", "2026-12-20 13:58", "6",
                                                "unreadable row 1, column order 1", ""}));
    // No size was set for typo.rtf, and its cell stays blank rather than showing a number.
    EXPECT_EQ(table.ReportCell(1, 1, 1), "");
    EXPECT_EQ(table.ReportCell(1, 1, 5), "not opened 1");
    EXPECT_EQ(table.Note(), "");
}

// A report name of bytes that are no UTF-8 is shown as the messages show it, apart from the name
// of the characters a reader of Latin-1 would see in those bytes.
TEST(HistoryTableTest, ANameOfNoUtf8IsShownByItsBytes)
{
    RunLogEntry run = LoggedRun("2026-12-20T14:03:11+01:00", "converted");
    run.reports.emplace_back().path = "bad\xff\xfe.rtf";
    // These four bytes are valid UTF-8 for U+00FF and U+00FE, the characters that FF and FE stand
    // for in Latin-1, so reading the first name as Latin-1 would make both reports look alike.
    run.reports.emplace_back().path = "bad\xc3\xbf\xc3\xbe.rtf";
    const std::string log = RunLogLine(run);
    CMemorySource source(log);
    const CHistoryTable table(source, "RTF2Qastor11-runs.jsonl");
    ASSERT_EQ(table.ReportCount(0), 2u);
    EXPECT_EQ(table.ReportCell(0, 0, 0), "bad\\xFF\\xFE.rtf");
    EXPECT_EQ(table.ReportCell(0, 1, 0), "bad\xc3\xbf\xc3\xbe.rtf");
}

TEST(HistoryTableTest, TheNoteSaysWhatTheRowsCannot)
{
    struct Case
    {
        std::string log;
        std::string note;
    };
    const std::string line = RunLogLine(LoggedRun("2026-12-20T14:03:11+01:00", "converted"));
    // A last piece without a newline counts as cut short, not as unreadable: in the second case
    // "garbage" is the 1 unreadable line and the 20 characters after it are the cut one. In the
    // third, both lines end properly, so 2 are unreadable and no run remains.
    const Case cases[] = {
        {"", "No run is on record in runs.jsonl."},
        {line + "garbage\n" + line.substr(0, 20),
         "1 line of runs.jsonl could not be read and is not shown. Its last line was cut short (a run that ended "
         "while writing it) and is not shown."},
        {"a\nb\n", "No run is on record in runs.jsonl. 2 lines of runs.jsonl could not be read and are not shown."},
    };
    for (const Case& c : cases)
    {
        CMemorySource source(c.log);
        EXPECT_EQ(CHistoryTable(source, "runs.jsonl", "/nowhere/").Note(), c.note) << c.log;
    }
}

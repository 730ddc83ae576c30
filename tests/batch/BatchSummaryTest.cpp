#include "batch/BatchSummary.h"
#include "tests/batch/ReportResults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <utility>

#include <string>
#include <vector>

namespace
{
BatchProblem Missing(const std::string& path)
{
    return {BatchProblem::Kind::ReportNotOpened, path, std::make_error_code(std::errc::no_such_file_or_directory),
            BatchProblem::Consequence::None};
}

BatchResult WithProblems(std::size_t count)
{
    BatchResult result;
    for (std::size_t i = 0; i < count; ++i)
    {
        AddReport(result, "r" + std::to_string(i) + ".rtf", false, 0);
        result.reports.back().problem = i;
        result.problems.push_back(Missing("p" + std::to_string(i)));
    }
    return result;
}

/// The words of each item, with its whole path.
std::vector<std::string> WordsOf(const std::vector<SummaryItem>& items)
{
    std::vector<std::string> words;
    for (const SummaryItem& item : items)
        words.push_back(item.Words());
    return words;
}

std::string OutcomeWords(const BatchResult& result)
{
    const BatchSummary summary = ComposeSummary(result);
    return summary.outcome ? summary.outcome->Words() : "";
}

/// A completed run of `converted` reports with `records` records into /data/QASTOR11.TMP.
BatchResult Written(std::size_t converted, std::int64_t records)
{
    BatchResult result;
    result.importPath = "/data/QASTOR11.TMP";
    result.importWritten = true;
    result.reportsListed = converted;
    result.reportsConverted = converted;
    result.dim2Records = records;
    return result;
}

TEST(BatchSummaryTest, CleanRunSaysProcessCompleteAndWhatItProduced)
{
    BatchResult result = Written(2, 4);
    AddReport(result, "a.rtf", true, 3);
    AddReport(result, "b.rtf", true, 1);
    const BatchSummary summary = ComposeSummary(result);
    EXPECT_EQ(summary.Text(), "Process Complete!\n2 reports converted into /data/QASTOR11.TMP (4 records)");
    EXPECT_TRUE(summary.problems.empty());
    EXPECT_TRUE(summary.notes.empty());
}

// The line that says what was produced, for each way a run can end.
TEST(BatchSummaryTest, OutcomeSaysWhatWasProducedAndWhatBecameOfThePreviousFile)
{
    struct OutcomeCase
    {
        const char* what;
        BatchResult result;
        std::string expected;
    };
    auto notWritten = [](std::size_t listed, OldImportFile old) {
        BatchResult result;
        result.importPath = "/data/QASTOR11.TMP";
        result.reportsListed = listed;
        result.oldImport = old;
        return result;
    };
    BatchResult withFailures = Written(2, 41);
    withFailures.reportsListed = 3;
    withFailures.reportsFailed = 1;
    BatchResult keptAsBackup = Written(1, 1);
    keptAsBackup.oldImport = OldImportFile::KeptAsBackup;
    BatchResult controlPath = Written(1, 1);
    controlPath.importPath = "/da\nta/QASTOR11.TMP";
    controlPath.importPath[3] = '\n';
    const OutcomeCase cases[] = {
        {"one of each", Written(1, 1), "1 report converted into /data/QASTOR11.TMP (1 record)"},
        {"failures counted", withFailures, "2 reports converted into /data/QASTOR11.TMP (41 records); 1 report failed"},
        {"previous file kept as backup", keptAsBackup,
         "1 report converted into /data/QASTOR11.TMP (1 record); the previous import file is kept as "
         "QASTOR11.TMP.previous"},
        {"nothing converted", notWritten(2, OldImportFile::Unchanged),
         "nothing was changed; QASTOR11.TMP is as it was"},
        {"new file not placed, previous moved back", notWritten(2, OldImportFile::Restored),
         "no new import file was written; QASTOR11.TMP is as it was, but the backup of the run before it is gone"},
        {"new file not placed, previous not moved back", notWritten(2, OldImportFile::KeptAsBackup),
         "no new import file was written; the previous import file is now QASTOR11.TMP.previous"},
        {"refused before touching anything", notWritten(2, OldImportFile::NotTouched), ""},
        {"control byte in the path", controlPath, "1 report converted into /da\\x0Ata/QASTOR11.TMP (1 record)"},
    };
    for (const OutcomeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OutcomeWords(c.result), c.expected);
    }
}

// The run's own notes come first: a stop that came too late to undo the new file, and the
// leftovers of earlier runs that it removed, with the bytes that freed in a unit one can read.
TEST(BatchSummaryTest, NotesOfTheRunItself)
{
    const std::pair<std::uint64_t, std::string> sizes[] = {
        {1, "1 byte"},       {999, "999 bytes"},        {1000, "1.0 KB"},
        {999'950, "1.0 MB"}, {823'456'789, "823.5 MB"}, {2'936'012'800, "2.9 GB"},
    };
    for (const auto& [bytes, shown] : sizes)
    {
        BatchResult result = Written(1, 1);
        result.stopCameLate = true;
        result.leftoversRemoved = bytes == 1 ? 1 : 5;
        result.leftoverBytes = bytes;
        result.leftoversHeld = bytes == 1 ? 1 : 0;
        const std::string files = bytes == 1 ? "1 unfinished import file" : "5 unfinished import files";
        const std::string held = bytes == 1 ? "\ndeleted 1 unfinished import file of runs that ended early that "
                                              "another program still holds open; the system removes them when it "
                                              "lets go"
                                            : "";
        EXPECT_EQ(ComposeSummary(result).Text(),
                  "Process Complete!\n1 report converted into /data/QASTOR11.TMP (1 record)\n"
                  "the stop came after the import file was complete\nremoved " +
                      files + " of runs that ended early, which freed " + shown +
                      (bytes < 1000 ? "" : " (" + std::to_string(bytes) + " bytes)") + held);
    }
}

// A report without measurement data is no failure, but the user learns which one it was;
// a report that failed with no records is a problem and not noted a second time.
TEST(BatchSummaryTest, NamesReportsWithoutMeasurementData)
{
    BatchResult result = Written(2, 3);
    AddReport(result, "a.rtf", true, 3);
    AddReport(result, "empty.rtf", true, 0);
    EXPECT_EQ(ComposeSummary(result).Text(),
              "Process Complete!\n2 reports converted into /data/QASTOR11.TMP (3 records)\n"
              "no measurement data in report 'empty.rtf'");

    AddReport(result, "gone.rtf", false, 0);
    result.reports.back().problem = 0;
    result.problems.push_back(Missing("gone.rtf"));
    result.reportsFailed = 1;
    const BatchSummary summary = ComposeSummary(result);
    EXPECT_FALSE(summary.completion);
    EXPECT_EQ(summary.Text(), "1 of 2 reports could not be converted\n"
                              "2 reports converted into /data/QASTOR11.TMP (3 records); 1 report failed\n"
                              "cannot open report 'gone.rtf': No such file or directory\n"
                              "no measurement data in report 'empty.rtf'");
}

// The tool's own files among the reports are passed over with a note, not failed.
TEST(BatchSummaryTest, NotesTheToolsOwnFilesPassedOver)
{
    BatchResult result = Written(1, 1);
    AddReport(result, "a.rtf", true, 1);
    result.passedOver.push_back({BatchProblem::Kind::ReportIsImportFile, "QASTOR11.TMP", {}, {}});
    result.passedOver.push_back({BatchProblem::Kind::ReportIsRunLog, "RTF2Qastor11-runs.jsonl", {}, {}});
    const BatchSummary summary = ComposeSummary(result);
    EXPECT_TRUE(summary.completion);
    EXPECT_EQ(WordsOf(summary.notes),
              (std::vector<std::string>{
                  "passed over 'QASTOR11.TMP': it is the import file itself",
                  "passed over 'RTF2Qastor11-runs.jsonl': it is the run log of a report folder, not a report"}));
}

// Each item keeps its words apart from its path, so that a front end can put in the path in
// the form it shows (here a control byte, which comes out visible); the whole path gives the
// words of Text.
TEST(BatchSummaryTest, ItemsTakeThePathInTheFormShown)
{
    BatchResult result = Written(2, 3);
    AddReport(result, "/r/a.rtf", true, 3);
    AddReport(result, "/r/a.rtf", true, 0);
    result.passedOver.push_back({BatchProblem::Kind::ReportIsLockFile, "/r/QASTOR11.TMP.lock", {}, {}});
    result.problems.push_back(Missing("/r/gone.rtf"));
    const BatchSummary summary = ComposeSummary(result);
    ASSERT_TRUE(summary.outcome);
    ASSERT_EQ(summary.problems.size(), 1u);
    ASSERT_EQ(summary.notes.size(), 2u);
    struct Case
    {
        const SummaryItem& item;
        SummaryItem::Kind kind;
        std::string path;
        std::string shown;
    };
    using Kind = SummaryItem::Kind;
    const Case cases[] = {
        {*summary.outcome, Kind::Outcome, "/data/QASTOR11.TMP", "2 reports converted into \\x01 (3 records)"},
        {summary.problems[0], Kind::Problem, "/r/gone.rtf", "cannot open report '\\x01': No such file or directory"},
        {summary.notes[0], Kind::NoMeasurementData, "/r/a.rtf", "no measurement data in report '\\x01'"},
        {summary.notes[1], Kind::PassedOver, "/r/QASTOR11.TMP.lock",
         "passed over '\\x01': it is the lock file of a run, not a report"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(c.item.kind, c.kind);
        EXPECT_EQ(c.item.path, c.path);
        EXPECT_EQ(c.item.Words("\x01"), c.shown);
        EXPECT_NE(summary.Text().find(c.item.Words()), std::string::npos);
    }
    EXPECT_EQ(summary.notes[0].report, 1u);
    EXPECT_EQ(summary.headline->Words(), "The run met 1 problem");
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
        const std::vector<std::string> problems = WordsOf(summary.problems);
        ASSERT_EQ(problems.size(), 20 + c.expectedTail.size());
        EXPECT_EQ(problems.front(), "cannot open report 'p0': No such file or directory");
        EXPECT_EQ(problems[19], "cannot open report 'p19': No such file or directory");
        EXPECT_EQ(std::vector<std::string>(problems.begin() + 20, problems.end()), c.expectedTail);
    }
}

TEST(BatchSummaryTest, CutsTheNoDataListToo)
{
    BatchResult result;
    for (int i = 0; i < 23; ++i)
        AddReport(result, "e" + std::to_string(i) + ".rtf", true, 0);
    const BatchSummary summary = ComposeSummary(result);
    ASSERT_EQ(summary.notes.size(), 21u);
    EXPECT_EQ(summary.notes.back().Words(), "and 3 more reports without measurement data");

    // Without a limit every problem is listed, as the command line prints them.
    EXPECT_EQ(ComposeSummary(WithProblems(30), 1000).problems.size(), 30u);
}
} // namespace

// A run that was killed between placing its file and writing its line is settled by the next
// one, which says so.
TEST(BatchSummaryTest, SaysWhenItSettledARunThatEndedEarly)
{
    BatchResult result = Written(1, 1);
    result.history.logPath = "/data/RTF2Qastor11-runs.jsonl";
    result.history.written = true;
    result.history.settledRun = "2027-01-03T19:30:12+00:00";
    result.history.settledPlaced = true;
    EXPECT_EQ(WordsOf(ComposeSummary(result).notes),
              std::vector<std::string>{"the run of 2027-01-03 19:30 had put its import file in place but ended before "
                                       "the history '/data/RTF2Qastor11-runs.jsonl' learnt of it; its line is written "
                                       "now"});
}

// The findings window's words: the reports ranked worst first, each file once with its own
// findings under it, what names no report under the run, and what the waiting file holds.
#include "dialog/RunFindings.h"

#include "platform/PathSeparator.h"
#include "tests/batch/ReportResults.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
// Built from the platform's separator as a string, so the paths put in and the texts expected
// agree on every platform the tests run on.
const std::string kSep(1, kPathSeparator);

// Gives a path in one shared folder, such as "/r/a.rtf" where the separator is a slash. The
// expected text shows this whole path in a report's heading and mostly the bare file name in the
// findings under it.
std::string In(const char* name)
{
    return kSep + "r" + kSep + name;
}

// Adds a report as converted; a test that needs another outcome changes the returned entry. It
// does so before adding the next report, so it never relies on the reference outliving a growing
// list.
ReportResult& Report(BatchResult& result, const std::string& path, std::int64_t records)
{
    return AddReport(result, path, true, records);
}

// Five rows are counted but only one is given as an example, so the text has one line for the
// example and then "and 4 more rows" (5 - 1).
BatchWarning Unreadable(const std::string& path)
{
    BatchWarning warning;
    warning.kind = BatchWarning::Kind::UnreadableRow;
    warning.path = path;
    warning.count = 5;
    warning.examples = {{11, "D10", "DF n/a", 0, 0, ""}};
    return warning;
}

// A fault in the ranking (a failed report among the fine ones), in matching a finding to its
// report (a warning under the wrong file, a file listed twice shown twice) or in the run's own
// findings (the database folder, a file of the tool's own) shows here.
TEST(RunFindings, RanksTheReportsAndSaysWhatEachOneFound)
{
    BatchResult result;
    Report(result, In("a.rtf"), 4);
    ReportResult& failed = Report(result, In("b.rtf"), 0);
    failed.converted = false;
    // The index of this report's entry in result.problems, so the problem pushed next has to be
    // the first one there.
    failed.problem = 0;
    result.problems.push_back(
        {BatchProblem::Kind::ReportNotAReport, In("b.rtf"), {}, BatchProblem::Consequence::None, ForeignFile::Pdf});
    Report(result, In("c.rtf"), 3);
    Report(result, In("d.rtf"), 0);
    // The same path a second time: both entries share one heading, whose count is the sum, 4 + 4 =
    // 8 records.
    Report(result, In("a.rtf"), 4).listedBefore = true;
    // Passed over is neither converted nor failed: the 6 listed are 4 converted, 1 failed and this
    // one. Its line is expected under "The run", not among the reports.
    ReportResult& own = Report(result, In("QASTOR11.TMP"), 0);
    own.converted = false;
    own.passedOver = true;
    result.passedOver.push_back({BatchProblem::Kind::ReportIsImportFile, In("QASTOR11.TMP"), {}, {}, {}});
    BatchWarning folder;
    folder.kind = BatchWarning::Kind::DatabaseFolderNotFound;
    folder.path = kSep + "db";
    // The warning for c.rtf comes before the one for a.rtf, yet the text has a.rtf first, as the
    // reports were listed.
    result.warnings = {folder, Unreadable(In("c.rtf")), ListedBeforeWarning(In("a.rtf"), In("a.rtf"))};
    result.reportsListed = 6;
    result.reportsConverted = 4;
    result.reportsFailed = 1;
    result.recordsConverted = 11;

    const RunFindings findings = ComposeFindings(result);
    // The 7 are 1 for the database folder, 5 for the unreadable rows and 1 for the file listed
    // twice. The report without data and the file passed over are not counted.
    EXPECT_EQ(findings.headline, "1 of 6 reports could not be converted; 7 warnings");
    // Six entries give four: the two for a.rtf become one, and the import file is left out.
    ASSERT_EQ(findings.reports.size(), 4u);
    EXPECT_EQ(findings.reports[0].rank, FindingsRank::Failed);
    // This is d.rtf, which has no entry in result.warnings: having no measurement data is enough
    // for the rank.
    EXPECT_EQ(findings.reports[3].rank, FindingsRank::Warned);
    EXPECT_EQ(findings.Text(),
              "The run\n"
              "    database folder '" +
                  kSep +
                  "db' not found here\n"
                  "    passed over '" +
                  In("QASTOR11.TMP") +
                  "': it is the import file itself\n"
                  "Could not be converted (1)\n"
                  "    " +
                  In("b.rtf") +
                  "\n"
                  "        cannot convert report 'b.rtf': it is a PDF document, not a report; it adds nothing\n"
                  "Converted with warnings (3)\n"
                  "    " +
                  In("a.rtf") +
                  " (8 records)\n"
                  "        'a.rtf' is the same file as '" +
                  In("a.rtf") +
                  "', listed before in this run, so its records are in the import file more than once\n"
                  "    " +
                  In("c.rtf") +
                  " (3 records)\n"
                  "        'c.rtf' line 11 (D10): row 'DF n/a' could not be read; written as four zeros\n"
                  "        and 4 more rows that could not be read in '" +
                  In("c.rtf") +
                  "'\n"
                  "    " +
                  In("d.rtf") +
                  " (0 records)\n"
                  "        no measurement data: it gives no record");
    EXPECT_FALSE(findings.canAppend);
}

TEST(RunFindings, SaysWhatTheWaitingFileHolds)
{
    struct Case
    {
        const char* name;
        WaitingImport waiting;
        std::string expected; ///< the whole text, or its start for a time of this machine's zone
    };
    WaitingImport logged;
    logged.present = true;
    logged.bytes = 4113;
    logged.records = 41;
    logged.logged = true;
    // The text shows the date and time as logged, cut to the minute and not converted to the
    // machine's zone, so this case can be compared whole.
    logged.loggedTime = "2026-12-20T14:03:11+01:00";
    logged.loggedUser = "quality";
    logged.loggedHost = "CMM-2";
    logged.loggedReports = 3;
    // Keeps the size and time of the logged case. With user and host both empty a single "?"
    // stands for them, and the counts of 1 check the singular words.
    WaitingImport nameless = logged;
    nameless.loggedUser.clear();
    nameless.loggedHost.clear();
    nameless.loggedReports = 1;
    nameless.records = 1;
    // Not logged, so the text gives no number of records and falls back on the size and the time
    // of change.
    WaitingImport foreign;
    foreign.present = true;
    foreign.bytes = 1;
    foreign.records = -1;
    const Case cases[] = {
        {"none", {}, "No QASTOR11.TMP waits in the report folder; Replace writes it."},
        {"logged", logged,
         "QASTOR11.TMP waits for the database: 41 records of 3 reports, written 2026-12-20 14:03 by quality on "
         "CMM-2 (4113 bytes)."},
        {"logged without user and host", nameless,
         "QASTOR11.TMP waits for the database: 1 record of 1 report, written 2026-12-20 14:03 by ? (4113 bytes)."},
        {"not on record", foreign,
         "QASTOR11.TMP waits for the database: not written by a run on record; 1 byte, changed "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string text = WaitingImportText(c.waiting);
        if (c.waiting.present && !c.waiting.logged)
        {
            EXPECT_EQ(text.rfind(c.expected, 0), 0u) << text;
            // The time depends on the zone, so only its length is checked: the sample stands for
            // any date and time to the minute with the closing full stop, 17 characters.
            EXPECT_EQ(text.size(), c.expected.size() + std::string("1970-01-01 00:00.").size()) << text;
        }
        else
            EXPECT_EQ(text, c.expected);
    }
}
} // namespace

// What the user is told after a run and during a long one, asserted as whole texts.
#include "dialog/RunMessage.h"

#include "batch/BatchProblem.h"
#include "platform/PathSeparator.h"
#include "tests/batch/ReportResults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <system_error>

namespace
{
const std::error_code kNoSuchFile = std::make_error_code(std::errc::no_such_file_or_directory);

std::string P(std::string path)
{
    std::replace(path.begin(), path.end(), '/', kPathSeparator);
    return path;
}

// A result as the run gives it: every report converted with 3 records into the import file,
// where there was none before.
BatchResult Converted(std::size_t reports, const std::string& folder = "/r")
{
    BatchResult result;
    result.importPath = P(folder + "/QASTOR11.TMP");
    result.oldImport = OldImportFile::NoneThere;
    result.importWritten = true;
    for (std::size_t i = 0; i < reports; ++i)
        AddReport(result, P(folder + "/" + std::to_string(i) + ".rtf"), true, 3, {}, false);
    result.reportsListed = result.reportsConverted = reports;
    result.dim2Records = static_cast<std::int64_t>(3 * reports);
    return result;
}

// Adds a report that could not be opened.
void AddMissing(BatchResult& result, const std::string& path)
{
    AddReport(result, path, false, 0, result.problems.size());
    result.problems.push_back(
        {BatchProblem::Kind::ReportNotOpened, path, kNoSuchFile, BatchProblem::Consequence::None});
    ++result.reportsListed;
    ++result.reportsFailed;
}

TEST(RunMessage, CleanRunSaysWhatItProduced)
{
    const DialogMessage one = MessageOfRun(Converted(1));
    EXPECT_EQ(one.caption, "Status");
    EXPECT_EQ(one.text, "Process Complete!\n1 report converted into " + P("/r/QASTOR11.TMP") + " (3 records)");
    EXPECT_EQ(one.icon, MessageIcon::None);
    EXPECT_EQ(one.details, "");
}

// With problems the run still puts its file in place, but says first how many failed, then how
// many converted, and which did not and why.
TEST(RunMessage, ProblemsSayWhichReportsFailed)
{
    BatchResult result = Converted(2);
    AddMissing(result, P("/r/gone.rtf"));
    const DialogMessage message = MessageOfRun(result);
    EXPECT_EQ(message.icon, MessageIcon::Warning);
    EXPECT_EQ(message.text, "1 of 3 reports could not be converted\n2 reports converted into " + P("/r/QASTOR11.TMP") +
                                " (6 records); 1 report failed\ncannot open report '" + P("/r/gone.rtf") +
                                "': " + SystemReasonText(kNoSuchFile));
    EXPECT_EQ(message.details, "");
}

// More than twenty problems: the text names twenty and counts the rest; the details hold all.
TEST(RunMessage, ManyProblemsStayReachable)
{
    BatchResult result = Converted(2);
    for (int i = 1; i <= 25; ++i)
        AddMissing(result, P("/r/p" + std::to_string(i) + ".rtf"));
    const DialogMessage message = MessageOfRun(result);
    EXPECT_EQ(message.icon, MessageIcon::Warning);
    EXPECT_NE(message.text.find(P("/r/p20.rtf") + "': " + SystemReasonText(kNoSuchFile) +
                                "\nand 5 more, listed in the details"),
              std::string::npos);
    EXPECT_EQ(message.text.find(P("/r/p21.rtf")), std::string::npos);
    EXPECT_NE(message.details.find(P("/r/p1.rtf")), std::string::npos);
    EXPECT_NE(message.details.find(P("/r/p25.rtf")), std::string::npos);
}

// A long path is shortened in the text, never cutting its file name, and whole in the details.
TEST(RunMessage, LongPathsKeepTheirNames)
{
    const std::string folder = "/home/quality/" + std::string(80, 'x') + "/2024-05";
    BatchResult result = Converted(1, folder);
    AddMissing(result, P(folder + "/housing-A12.rtf"));
    const DialogMessage message = MessageOfRun(result);
    EXPECT_NE(message.text.find(" converted into " + P("/home/quality/.../2024-05/QASTOR11.TMP")), std::string::npos);
    EXPECT_NE(message.text.find("cannot open report '" + P("/home/quality/.../2024-05/housing-A12.rtf") + "'"),
              std::string::npos);
    EXPECT_EQ(message.details,
              "cannot open report '" + P(folder + "/housing-A12.rtf") + "': " + SystemReasonText(kNoSuchFile));
}

// Warnings come after the problems and notes, with a warning icon; a kind that repeats is
// counted, and every line is in the details once the text has to leave some out.
TEST(RunMessage, WarningsAreListedWithAWarningIcon)
{
    BatchResult result = Converted(1);
    BatchWarning rows;
    rows.kind = BatchWarning::Kind::UnreadableRow;
    rows.path = P("/r/0.rtf");
    rows.count = 414;
    rows.examples = {{14, "D10", "DF n/a", 0, 0, {}}, {20, "D11", "*", 0, 0, {}}};
    BatchWarning folder;
    folder.kind = BatchWarning::Kind::NoDatabaseFolder;
    result.warnings = {folder, rows};
    const DialogMessage message = MessageOfRun(result);
    EXPECT_EQ(message.icon, MessageIcon::Warning);
    // The count is of the places named: one line each, and the 412 of the last line.
    EXPECT_EQ(message.text, "Converted with 415 warnings\n1 report converted into " + P("/r/QASTOR11.TMP") +
                                " (3 records); 415 warnings\n"
                                "Warning: no database folder is given, so the records have no DIRECTORY line\n"
                                "Warning: '" +
                                P("/r/0.rtf") +
                                "' line 14 (D10): row 'DF n/a' could not be read; written as four zeros\n"
                                "Warning: '" +
                                P("/r/0.rtf") +
                                "' line 20 (D11): row '*' could not be read; written as four zeros\n"
                                "Warning: and 412 more rows that could not be read in '" +
                                P("/r/0.rtf") + "'");
    EXPECT_EQ(message.details, ""); // the text holds every line whole

    // Thirty reports with a warning each: twenty in the text, all in the details.
    BatchResult many = Converted(30);
    for (int i = 0; i < 30; ++i)
    {
        rows.path = P("/r/" + std::to_string(i) + ".rtf");
        rows.count = 1;
        rows.examples = {{3, "D1", "DF n/a", 0, 0, {}}};
        many.warnings.push_back(rows);
    }
    const DialogMessage listed = MessageOfRun(many);
    EXPECT_NE(listed.text.find("and 10 more, listed in the details"), std::string::npos);
    EXPECT_NE(listed.details.find("'" + P("/r/29.rtf") + "' line 3 (D1)"), std::string::npos);
}

// A run that gave no record does not say it is complete, and has left the waiting file alone.
TEST(RunMessage, NothingWrittenIsNoCompletion)
{
    BatchResult result = Converted(0);
    result.importWritten = false;
    result.oldImport = OldImportFile::Unchanged;
    AddReport(result, P("/r/empty.rtf"), true, 0, {}, false);
    result.reportsListed = result.reportsConverted = 1;
    const DialogMessage message = MessageOfRun(result);
    EXPECT_EQ(message.text.find("Process Complete!"), std::string::npos);
    EXPECT_EQ(message.text.rfind("No report gave a record, so nothing was changed; QASTOR11.TMP is as it was", 0), 0u)
        << message.text;
}

TEST(RunMessage, ReportWithoutDataIsInformation)
{
    BatchResult result = Converted(1);
    AddReport(result, P("/r/empty.rtf"), true, 0, {}, false);
    const DialogMessage message = MessageOfRun(result);
    EXPECT_EQ(message.icon, MessageIcon::Information);
    EXPECT_EQ(message.text, "Process Complete!\n1 report converted into " + P("/r/QASTOR11.TMP") +
                                " (3 records)\nno measurement data in report '" + P("/r/empty.rtf") + "'");
}

// The notes follow the reports' order (the command line lists them by kind), each with its path
// shortened in the text and whole in the details.
TEST(RunMessage, NotesFollowTheReports)
{
    const std::string folder = "/home/quality/" + std::string(80, 'x') + "/2024-05";
    BatchResult result = Converted(1, folder);
    AddReport(result, P(folder + "/empty.rtf"), true, 0, {}, false);
    AddReport(result, P(folder + "/none.rtf"), true, 0, {}, false);
    const DialogMessage message = MessageOfRun(result);
    EXPECT_EQ(message.icon, MessageIcon::Information);
    EXPECT_EQ(message.text,
              "Process Complete!\n1 report converted into " + P("/home/quality/.../2024-05/QASTOR11.TMP") +
                  " (3 records)\nno measurement data in report '" + P("/home/quality/.../2024-05/empty.rtf") +
                  "'\nno measurement data in report '" + P("/home/quality/.../2024-05/none.rtf") + "'");
    EXPECT_EQ(message.details, "no measurement data in report '" + P(folder + "/empty.rtf") +
                                   "'\nno measurement data in report '" + P(folder + "/none.rtf") + "'");
}

// A run refused before it converted anything does not claim to have completed: what stopped
// it comes first, and what became of the old import file.
TEST(RunMessage, RefusedRunSaysWhy)
{
    BatchResult noFolder;
    noFolder.problems.push_back({BatchProblem::Kind::NoReportFolder, {}, {}, BatchProblem::Consequence::None});
    const DialogMessage refused = MessageOfRun(noFolder);
    EXPECT_EQ(refused.icon, MessageIcon::Warning);
    EXPECT_EQ(refused.text, "Cannot write the import file: no report folder is set; choose the reports with Browse or "
                            "type their folder");

    BatchResult locked;
    locked.reportsListed = 1;
    locked.problems.push_back({BatchProblem::Kind::FolderLocked,
                               "desk-2, process 4711, since 09:15:02",
                               {},
                               BatchProblem::Consequence::NothingChanged});
    EXPECT_EQ(MessageOfRun(locked).text,
              "Another run (desk-2, process 4711, since 09:15:02) is writing into this folder; nothing was changed");
}

// Where the previous import file went is said with the outcome; a run that converted nothing
// says that nothing was changed, and does not claim to have completed.
TEST(RunMessage, SaysWhatBecameOfThePreviousFile)
{
    BatchResult kept = Converted(1);
    kept.oldImport = OldImportFile::KeptAsBackup;
    EXPECT_EQ(MessageOfRun(kept).text, "Process Complete!\n1 report converted into " + P("/r/QASTOR11.TMP") +
                                           " (3 records); the previous import file is kept as QASTOR11.TMP.previous");

    BatchResult noneConverted;
    noneConverted.importPath = P("/r/QASTOR11.TMP");
    noneConverted.oldImport = OldImportFile::Unchanged;
    AddMissing(noneConverted, P("/r/typo.rtf"));
    const DialogMessage message = MessageOfRun(noneConverted);
    EXPECT_EQ(message.icon, MessageIcon::Warning);
    EXPECT_EQ(message.text, "1 of 1 report could not be converted\nNothing was changed; QASTOR11.TMP is as it "
                            "was\ncannot open report '" +
                                P("/r/typo.rtf") + "': " + SystemReasonText(kNoSuchFile));

    BatchResult late = Converted(1);
    late.stopCameLate = true;
    EXPECT_EQ(MessageOfRun(late).text, "Process Complete!\n1 report converted into " + P("/r/QASTOR11.TMP") +
                                           " (3 records)\nthe stop came after the import file was complete");
}

// A cancelled run says so first, how far it got, and that the folder is as it was but for the
// leftovers of earlier runs, which it removed.
TEST(RunMessage, CancelledRunSaysNothingWasWritten)
{
    BatchResult result;
    result.importPath = P("/r/QASTOR11.TMP");
    result.oldImport = OldImportFile::Unchanged;
    result.interrupted = true;
    result.leftoversRemoved = 1;
    result.leftoverBytes = 823'456'789;
    result.reportsListed = 10;
    result.reportsConverted = 3;
    result.problems.push_back({BatchProblem::Kind::Interrupted, {}, {}, BatchProblem::Consequence::None});
    AddReport(result, P("/r/a.rtf"), true, 0, {}, true); // its notes speak of a file not written
    const DialogMessage message = MessageOfRun(result);
    EXPECT_EQ(message.icon, MessageIcon::Information);
    EXPECT_EQ(message.text,
              "Process Cancelled.\nCancelled after 3 of 10 reports had been converted\nNothing was changed; "
              "QASTOR11.TMP is as it was\nremoved 1 unfinished import file of runs that ended early, which freed "
              "823.5 MB (823456789 bytes)");
}

TEST(RunMessage, ProgressCountsReports)
{
    EXPECT_EQ(ProgressText(0, 1), "0 of 1 report");
    EXPECT_EQ(ProgressText(3, 120), "3 of 120 reports");
}

// A long path keeps its beginning and its file name; it is cut only at separators, and a
// name without a separator is never cut.
TEST(RunMessage, ShownPathKeepsTheFileName)
{
    EXPECT_EQ(ShownPath(P("/r/a.rtf")), P("/r/a.rtf"));
    const std::string deep = P("/home/quality/" + std::string(80, 'x') + "/2024-05/housing-A12.rtf");
    EXPECT_EQ(ShownPath(deep), P("/home/quality/.../2024-05/housing-A12.rtf"));
    const std::string longName = P("/r/" + std::string(100, 'n') + ".rtf");
    EXPECT_EQ(ShownPath(longName), longName); // nothing but the name to leave out
    const std::string bare(100, 'b');
    EXPECT_EQ(ShownPath(bare), bare);
    // No separator in the first bytes: the head is cut between whole UTF-8 characters.
    std::string wide;
    for (int i = 0; i < 20; ++i)
        wide += "\xC3\xA9";
    const std::string shown = ShownPath("x" + wide + std::string(60, 'y') + P("/a.rtf"));
    EXPECT_EQ(shown, "x" + wide.substr(0, 22) + "..." + P("/a.rtf"));
}
} // namespace

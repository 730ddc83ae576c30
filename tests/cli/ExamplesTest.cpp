// The sample reports of examples/ through the command-line converter, compared byte for byte
// with the import file they must give: in-process, and with the real executable.
#include "cli/BatchCli.h"

#include "tests/support/CliRunner.h"
#include "tests/support/ConsoleText.h"
#include "tests/support/FileBytes.h"
#include "tests/support/SameBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Both tests join names to this folder with a slash, and the in-process run quotes those paths in
// its messages, so the spelling of the folder becomes part of the expected text.
const std::string kExamples = RTF_EXAMPLES_DIR;
// The order counts: the expected warnings name BRACKET-7 before HSG-220, and without
// --report-folder the first report decides where the import file goes.
const std::vector<std::string> kReportNames = {"BRACKET-7.rtf", "HSG-220.rtf", "FIXTURE-PLATE.rtf"};
// This folder must not exist on the machine that runs the tests, since the warning that it was not
// found is one of the five expected.
constexpr const char* kDatabaseFolder = "/srv/quality/db1/";

// One expected file serves both tests, so the import file's bytes must not depend on the report
// paths or on how the converter is started.
std::string Expected()
{
    return ReadBytes(kExamples + "/expected/QASTOR11.TMP");
}

/// The warnings of the three examples, their paths beginning with `folder`.
std::string ExampleWarnings(const std::string& folder)
{
    const std::string heading = "heading 'NOMINAL +TOL -TOL MEAS DEV' (";
    // The number of blocks goes in front of this text, so heading, "3" and order together read "(3
    // blocks): ...".
    const std::string order = " blocks): the records take the row's numbers by position: field 4 holds NOMINAL, "
                              "fields 2 and 3 hold -TOL, and MEAS is in no field\n";
    const std::string warning = "rtf2qastor11-batch: warning: ";
    // Five lines: one for the database folder, then two for each of two reports. Within a report
    // the unreadable row comes before the heading, though its line number is higher (15 before
    // 11). The folder goes straight before the name, so it must end with a slash or be empty.
    return warning + "database folder '" + std::string(kDatabaseFolder) + "' not found here\n" + warning + "'" +
           folder + "BRACKET-7.rtf' line 15 (D10): row 'DF n/a' could not be read; written as four zeros\n" + warning +
           "'" + folder + "BRACKET-7.rtf' line 11: " + heading + "3" + order + warning + "'" + folder +
           "HSG-220.rtf' line 17 (D2): row 'CHK ---- PROBE RETRY ----' could not be read; written as four zeros\n" +
           warning + "'" + folder + "HSG-220.rtf' line 8: " + heading + "2" + order;
}

TEST(ExamplesTest, InProcessGivesTheExpectedImportFile)
{
    CScratchFolder out;
    // Without --report-folder the import file would land among the examples themselves.
    std::vector<std::string> args = {"--database-folder", kDatabaseFolder, "--report-folder", out.Folder()};
    for (const std::string& name : kReportNames)
        args.push_back(kExamples + "/" + name);
    std::ostringstream stdOut;
    std::ostringstream stdErr;
    // Warnings and a report without measurement data still count as success.
    EXPECT_EQ(RunBatchCli(args, stdOut, stdErr), 0) << stdErr.str();
    // FIXTURE-PLATE counts among the 3 reports, but its note is not one of the 5 warnings.
    EXPECT_EQ(stdOut.str(), "Converted with 5 warnings\n3 reports converted into " + out.File("QASTOR11.TMP") +
                                " (12 records); 5 warnings\n");
    // The alignment-only report holds no measurement data, and the user is told so; the
    // others have a row each that cannot be read, under headings that name NOMINAL first.
    EXPECT_EQ(stdErr.str(), "rtf2qastor11-batch: note: no measurement data in report '" + kExamples +
                                "/FIXTURE-PLATE.rtf'\n" + ExampleWarnings(kExamples + "/"));
    EXPECT_TRUE(SameBytes(Expected(), ReadBytes(out.File("QASTOR11.TMP"))));
}

TEST(ExamplesTest, ExecutableWritesIntoTheFolderOfTheFirstReport)
{
    // Bare file names in the working folder: the import file goes to "./".
    CScratchFolder work;
    std::vector<std::string> args = {"--database-folder", kDatabaseFolder};
    for (const std::string& name : kReportNames)
    {
        // The import file is written beside the first report, so the run works on copies.
        std::filesystem::copy_file(kExamples + "/" + name, work.File(name));
        args.push_back(name);
    }
    CliRunOptions options;
    // The bare names resolve only from the folder that holds the copies.
    options.workingFolder = work.Path();
    const CliRunResult run = RunCli(RTF_BATCH_EXE, args, work.Path(), options);

    ASSERT_TRUE(run.bStarted) << run.startProblem;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(
        run.out,
        ConsoleText("Converted with 5 warnings\n3 reports converted into ./QASTOR11.TMP (12 records); 5 warnings\n"));
    // Messages quote reports as they were given, here without a folder.
    EXPECT_EQ(run.err, ConsoleText("rtf2qastor11-batch: note: no measurement data in report 'FIXTURE-PLATE.rtf'\n" +
                                   ExampleWarnings("")));
    EXPECT_TRUE(SameBytes(Expected(), ReadBytes(work.File("QASTOR11.TMP"))));
}

TEST(ExamplesTest, ExecutableExitStatusForProblemsAndUsageErrors)
{
    CScratchFolder work;
    const CliRunResult missing =
        RunCli(RTF_BATCH_EXE, {"--report-folder", work.Folder(), work.File("missing.rtf")}, work.Path());
    ASSERT_TRUE(missing.bStarted) << missing.startProblem;
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    // With no report converted, only the problems are told, with no warning about the database
    // folder not given.
    EXPECT_EQ(missing.err, ConsoleText("rtf2qastor11-batch: cannot open report '" + work.File("missing.rtf") +
                                       "': No such file or directory\n"
                                       "rtf2qastor11-batch: 1 of 1 report could not be converted\n"
                                       "rtf2qastor11-batch: nothing was changed; QASTOR11.TMP is as it was\n"));

    // The bad option value is refused before a.rtf matters: the status is 2, not 1, and no message
    // names the report.
    const CliRunResult usage = RunCli(RTF_BATCH_EXE, {"--name-by", "nothing", "a.rtf"}, work.Path());
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.out, "");
    EXPECT_EQ(usage.err,
              ConsoleText("rtf2qastor11-batch: option '--name-by' takes dimension or feature, not 'nothing'\n"
                          "Try 'rtf2qastor11-batch --help' for more information.\n"));
}
} // namespace

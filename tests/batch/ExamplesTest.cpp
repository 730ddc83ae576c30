// The sample reports of examples/ through the command-line converter, compared byte for byte
// with the import file they must give: in-process, and with the real executable.
#include "batch/BatchCli.h"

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
// RTF_EXAMPLES_DIR must be defined by the build as a string literal; the reports and the expected
// import file are both found beneath it.
const std::string kExamples = RTF_EXAMPLES_DIR;
// The order counts: both tests pass the names in this sequence, and the output is compared byte
// for byte with a single expected file.
const std::vector<std::string> kReportNames = {"BRACKET-7.rtf", "HSG-220.rtf", "FIXTURE-PLATE.rtf"};
// Both conversions must pass the same folder, because it goes into the records and so into the
// compared bytes.
constexpr const char* kDatabaseFolder = "/srv/quality/db1/";

std::string Expected()
{
    return ReadBytes(kExamples + "/expected/QASTOR11.TMP");
}

TEST(ExamplesTest, InProcessGivesTheExpectedImportFile)
{
    CScratchFolder out;
    // Without --report-folder the import file would go to the folder of the first report, which
    // here is the examples folder itself.
    std::vector<std::string> args = {"--database-folder", kDatabaseFolder, "--report-folder", out.Folder()};
    for (const std::string& name : kReportNames)
        args.push_back(kExamples + "/" + name);
    std::ostringstream stdOut;
    std::ostringstream stdErr;
    EXPECT_EQ(RunBatchCli(args, stdOut, stdErr), 0) << stdErr.str();
    // The count of 3 includes the report that gave no records; the 12 records come from the other
    // two.
    EXPECT_EQ(stdOut.str(),
              "Process Complete!\n3 reports converted into " + out.File("QASTOR11.TMP") + " (12 records)\n");
    // The alignment-only report holds no measurement data, and the user is told so.
    EXPECT_EQ(stdErr.str(),
              "rtf2qastor11-batch: note: no measurement data in report '" + kExamples + "/FIXTURE-PLATE.rtf'\n");
    EXPECT_TRUE(SameBytes(Expected(), ReadBytes(out.File("QASTOR11.TMP"))));
}

TEST(ExamplesTest, ExecutableWritesIntoTheFolderOfTheFirstReport)
{
    // Bare file names in the working folder: the import file goes to "./".
    CScratchFolder work;
    std::vector<std::string> args = {"--database-folder", kDatabaseFolder};
    for (const std::string& name : kReportNames)
    {
        // The reports are copied because the output lands beside the first one, and because bare
        // names resolve only if they lie in the child's working folder.
        std::filesystem::copy_file(kExamples + "/" + name, work.File(name));
        args.push_back(name);
    }
    CliRunOptions options;
    options.workingFolder = work.Path();
    const CliRunResult run = RunCli(RTF_BATCH_EXE, args, work.Path(), options);

    // If the program did not start, its exit code and output mean nothing, so the test stops here.
    ASSERT_TRUE(run.bStarted) << run.startProblem;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, ConsoleText("Process Complete!\n3 reports converted into ./QASTOR11.TMP (12 records)\n"));
    EXPECT_EQ(run.err, ConsoleText("rtf2qastor11-batch: note: no measurement data in report 'FIXTURE-PLATE.rtf'\n"));
    EXPECT_TRUE(SameBytes(Expected(), ReadBytes(work.File("QASTOR11.TMP"))));
}

// Status 1 stands for a run whose only report could not be opened, status 2 for arguments that are
// refused. In both cases standard output stays empty and the messages go to standard error.
TEST(ExamplesTest, ExecutableExitStatusForProblemsAndUsageErrors)
{
    CScratchFolder work;
    // missing.rtf is never created, so opening it fails with the system's own error text.
    const CliRunResult missing =
        RunCli(RTF_BATCH_EXE, {"--report-folder", work.Folder(), work.File("missing.rtf")}, work.Path());
    ASSERT_TRUE(missing.bStarted) << missing.startProblem;
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, ConsoleText("rtf2qastor11-batch: cannot open report '" + work.File("missing.rtf") +
                                       "': No such file or directory\n"
                                       "rtf2qastor11-batch: nothing was changed; QASTOR11.TMP is as it was\n"));

    const CliRunResult usage = RunCli(RTF_BATCH_EXE, {"--name-by", "nothing", "a.rtf"}, work.Path());
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.out, "");
    EXPECT_EQ(usage.err,
              ConsoleText("rtf2qastor11-batch: option '--name-by' takes dimension or feature, not 'nothing'\n"
                          "Try 'rtf2qastor11-batch --help' for more information.\n"));
}
} // namespace

// The sample reports of examples/ through the command-line converter, compared byte for byte
// with the import file they must give: in-process, and with the real executable.
#include "BatchCli.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace
{
const std::string kExamples = RTF_EXAMPLES_DIR;
const std::vector<std::string> kReportNames = {"BRACKET-7.rtf", "HSG-220.rtf", "FIXTURE-PLATE.rtf"};
constexpr const char* kDatabaseFolder = "/srv/quality/db1/";

std::string Expected() { return ReadBytes(kExamples + "/expected/QASTOR11.TMP"); }

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

/// Runs a shell command line and gives its exit status, or -1 when it did not exit normally.
int RunShell(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ExamplesTest, InProcessGivesTheExpectedImportFile)
{
    CTestFolder out;
    std::vector<std::string> args = {"--database-folder", kDatabaseFolder, "--report-folder", out.Folder()};
    for (const std::string& name : kReportNames)
        args.push_back(kExamples + "/" + name);
    std::ostringstream stdOut;
    std::ostringstream stdErr;
    EXPECT_EQ(RunBatchCli(args, stdOut, stdErr), 0) << stdErr.str();
    EXPECT_EQ(stdOut.str(), "Process Complete!\n");
    // The alignment-only report holds no measurement data, and the user is told so.
    EXPECT_EQ(stdErr.str(), "rtf2qastor11-batch: note: no measurement data in report '" + kExamples +
                                "/FIXTURE-PLATE.rtf'\n");
    EXPECT_TRUE(SameBytes(ReadBytes(out.Path("QASTOR11.TMP")), Expected()));
}

TEST(ExamplesTest, ExecutableWritesIntoTheFolderOfTheFirstReport)
{
    // Bare file names in the working folder: the import file goes to "./".
    CTestFolder work;
    for (const std::string& name : kReportNames)
        std::filesystem::copy_file(kExamples + "/" + name, work.Path(name));
    std::string command = "cd " + Quoted(work.Folder()) + " && " + Quoted(RTF_BATCH_EXE) +
                          " --database-folder " + kDatabaseFolder;
    for (const std::string& name : kReportNames)
        command += " " + name;
    command += " >stdout.txt 2>stderr.txt";

    EXPECT_EQ(RunShell(command), 0);
    EXPECT_EQ(ReadBytes(work.Path("stdout.txt")), "Process Complete!\n");
    EXPECT_EQ(ReadBytes(work.Path("stderr.txt")),
              "rtf2qastor11-batch: note: no measurement data in report 'FIXTURE-PLATE.rtf'\n");
    EXPECT_TRUE(SameBytes(ReadBytes(work.Path("QASTOR11.TMP")), Expected()));
}

TEST(ExamplesTest, ExecutableExitStatusForProblemsAndUsageErrors)
{
    CTestFolder work;
    const std::string exe = Quoted(RTF_BATCH_EXE);
    const std::string redirect = " >" + work.Path("out.txt") + " 2>" + work.Path("err.txt");

    EXPECT_EQ(RunShell(exe + " --report-folder " + work.Folder() + " " + work.Path("missing.rtf") + redirect), 1);
    EXPECT_EQ(ReadBytes(work.Path("out.txt")), "");
    EXPECT_EQ(ReadBytes(work.Path("err.txt")),
              "rtf2qastor11-batch: cannot open report '" + work.Path("missing.rtf") + "': No such file or directory\n");

    EXPECT_EQ(RunShell(exe + " --name-by nothing a.rtf" + redirect), 2);
    EXPECT_EQ(ReadBytes(work.Path("out.txt")), "");
    EXPECT_EQ(ReadBytes(work.Path("err.txt")).rfind("rtf2qastor11-batch: option '--name-by' takes dimension or "
                                                    "feature, not 'nothing'\nUsage: ", 0),
              0u);
}
} // namespace

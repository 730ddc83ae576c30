// The batch run's cases that only POSIX file systems can set up: symbolic links, two folders
// that differ only in trailing blanks, the umask, and a file whose size says less than it
// holds. Each with what must be on disk afterwards.
#include "batch/BatchRun.h"

#include "tests/batch/ProblemTexts.h"
#include "tests/support/CaseName.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Replaced.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const std::string kReport = "PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D1= A B C F1 X\r\nAX NOM\r\n"
                            "X 1 2 3 4\r\n\r\n";

struct PosixCase
{
    const char* what;
    std::function<void(const std::string& dir)> prepare; ///< dir ends in "/"
    std::string reportFolder;                            ///< below dir
    std::vector<std::string> reports;                    ///< below dir
    std::vector<std::string> expectedProblems;           ///< "{dir}" stands for dir
    /// Files below dir and their content afterwards; none for a file that must not exist.
    std::vector<std::pair<std::string, std::optional<std::string>>> expectedFiles;
};

void PrintTo(const PosixCase& c, std::ostream* out)
{
    *out << c.what;
}

std::string WithFolder(std::string text, const std::string& dir)
{
    return Replaced(std::move(text), "{dir}", dir);
}

const PosixCase kPosixCases[] = {
    {"import file listed through a symbolic link",
     [](const std::string& dir) { fs::create_symlink(dir + "QASTOR11.TMP", dir + "link.rtf"); },
     "",
     {"link.rtf", "a.rtf"},
     {"passed over '{dir}link.rtf': it is the import file itself"},
     {{"link.rtf", std::nullopt}}}, // the link's target is the new import file now, not "OLD"
    // "d " and "d" are two folders: trimming would write where the user did not say.
    {"trailing blank names another folder",
     [](const std::string& dir) {
         fs::create_directory(dir + "d");
         fs::create_directory(dir + "d ");
         WriteBytes(dir + "d/QASTOR11.TMP", "OLD");
     },
     "d ",
     {"a.rtf"},
     {"cannot use report folder '{dir}d ': without its trailing blanks it names another folder, '{dir}d'; nothing "
      "was converted"},
     {{"d/QASTOR11.TMP", "OLD"}, {"d /QASTOR11.TMP", std::nullopt}}},
    // Replacing a link would leave its target as it is while the run said the file was
    // replaced; a pipe or device in its place is no import file either.
    {"import file is a symbolic link",
     [](const std::string& dir) {
         fs::remove(dir + "QASTOR11.TMP");
         WriteBytes(dir + "target", "KEEP");
         fs::create_symlink(dir + "target", dir + "QASTOR11.TMP");
     },
     "",
     {"a.rtf"},
     {"cannot replace '{dir}QASTOR11.TMP': it is not a regular file but a link, folder or device; nothing was "
      "changed"},
     {{"target", "KEEP"}, {"QASTOR11.TMP.previous", std::nullopt}}},
    {"import file is a named pipe",
     [](const std::string& dir) {
         fs::remove(dir + "QASTOR11.TMP");
         ::mkfifo((dir + "QASTOR11.TMP").c_str(), 0600);
     },
     "",
     {"a.rtf"},
     {"cannot replace '{dir}QASTOR11.TMP': it is not a regular file but a link, folder or device; nothing was "
      "changed"},
     {{"QASTOR11.TMP.previous", std::nullopt}}},
    {"trailing blank of a folder that is the only one",
     [](const std::string& dir) { fs::create_directory(dir + "d"); },
     "d ",
     {"a.rtf"},
     {},
     {{"d/QASTOR11.TMP", "records"}}},
};

class ImportFilePosixCaseTest : public ::testing::TestWithParam<PosixCase>
{};

TEST_P(ImportFilePosixCaseTest, LeavesOnlyWhatTheRunSays)
{
    const PosixCase& c = GetParam();
    CScratchFolder folder;
    const std::string dir = folder.Folder();
    WriteBytes(dir + "a.rtf", kReport);
    WriteBytes(dir + "QASTOR11.TMP", "OLD");
    c.prepare(dir);
    BatchRequest request;
    request.reportFolder = dir + c.reportFolder;
    for (const std::string& report : c.reports)
        request.reportPaths.push_back(dir + report);

    const BatchResult result = ProcessReports(request);

    std::vector<std::string> expectedProblems;
    for (const std::string& problem : c.expectedProblems)
        expectedProblems.push_back(WithFolder(problem, dir));
    EXPECT_EQ(ProblemTexts(result), expectedProblems);
    for (const auto& [name, content] : c.expectedFiles)
    {
        SCOPED_TRACE(name);
        const std::optional<std::string> actual = ReadBytesIfAny(dir + name);
        if (content == std::optional<std::string>("records"))
            EXPECT_NE(actual.value_or("").find("DIM2: D1"), std::string::npos);
        else if (!content)
            EXPECT_NE(actual, std::optional<std::string>("OLD"));
        else
            EXPECT_EQ(actual, content);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportFilePosixCaseTest, ::testing::ValuesIn(kPosixCases),
                         [](const ::testing::TestParamInfo<PosixCase>& param) { return CaseName(param.param.what); });

// The finished file has the permissions the umask gives a plainly created file (a temporary
// file made by mkstemp would keep 0600).
TEST(ImportFilePosixTest, FinishedFileHasTheUmasksPermissions)
{
    CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), kReport);
    BatchRequest request;
    request.reportFolder = folder.Folder();
    request.reportPaths = {folder.File("a.rtf")};
    const mode_t saved = ::umask(027);
    const BatchResult result = ProcessReports(request);
    ::umask(saved);
    ASSERT_TRUE(result.importWritten);
    struct stat status
    {};
    ASSERT_EQ(::stat(folder.File("QASTOR11.TMP").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

// A file whose size says less than it holds (the system's own files say 0) is not read past
// that size, and the problem says it changed.
TEST(ImportFilePosixTest, ReportLongerThanItsSizeIsSaidToHaveChanged)
{
    CScratchFolder folder;
    BatchRequest request;
    request.reportFolder = folder.Folder();
    request.reportPaths = {"/proc/self/status"};
    const BatchResult result = ProcessReports(request);
    EXPECT_EQ(ProblemTexts(result),
              std::vector<std::string>{"cannot read report '/proc/self/status' whole: it changed while it was read"});
    EXPECT_EQ(result.reportsFailed, 1u);
}
} // namespace

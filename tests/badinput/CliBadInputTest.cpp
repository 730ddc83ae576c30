// Bad input through the command-line converter: a clear problem on standard error, exit
// status 1, no "Process Complete!", nothing lost of the good reports, and never a hang.

#include "tests/badinput/BadInputFixture.h"
#include "tests/support/CliRunner.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kCli = RTF_BATCH_CLI;
constexpr const char* kComplete = "Process Complete!";

std::vector<std::string> Args(const std::vector<std::string>& reports)
{
    std::vector<std::string> args{"--database-folder", "D:\\QUALITY\\DB1\\"};
    args.insert(args.end(), reports.begin(), reports.end());
    return args;
}

/// Exit codes with which the child never got to run the converter.
bool CouldNotStart(const CliRunResult& run)
{
    return !run.bStarted || run.exitCode == 126 || run.exitCode == 127;
}

class CliBadReportTest : public BadInputFixture, public ::testing::WithParamInterface<BadReport>
{
protected:
    std::string CleanImport()
    {
        const std::string folder = PathOf("clean");
        fs::create_directory(folder);
        fs::copy_file(m_strGood1, folder + "/good1.rtf");
        fs::copy_file(m_strGood2, folder + "/good2.rtf");
        const CliRunResult run = RunCli(kCli, Args({folder + "/good1.rtf", folder + "/good2.rtf"}), folder);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return ReadBytesIfAny(folder + "/QASTOR11.TMP").value_or("");
    }
};

TEST_P(CliBadReportTest, ProblemOnStandardErrorAndNothingLost)
{
    const BadReport kind = GetParam();
    if (!HasPosixBadInputs() && !PosixOnlyNeed(kind).empty())
        GTEST_SKIP() << PosixOnlyReason(PosixOnlyNeed(kind));
    const std::string expected = CleanImport();
    ASSERT_FALSE(expected.empty());
    const std::string bad = MakeBad(kind);
    if (kind == BadReport::Vanished)
        fs::remove(bad);

    CliRunOptions options;
    options.timeoutSeconds = 15;
    if (kind == BadReport::Unreadable && IsRoot())
    {
        // Mode 000 stops everyone but root: the converter runs as uid 65534 for this case.
        OpenToNobody();
        options.bAsNobody = true;
    }
    const CliRunResult run = RunCli(kCli, Args({m_strGood1, bad, m_strGood2}), m_folder.Path(), options);
    if (options.bAsNobody && CouldNotStart(run))
        GTEST_SKIP() << "the converter cannot run as uid 65534 here: " << run.err;

    ASSERT_FALSE(run.bHung) << "the converter hung";
    EXPECT_EQ(ReadBytesIfAny(PathOf("QASTOR11.TMP")).value_or("<missing>"), expected);
    // Every case names the report on standard error; a binary file is no report.
    EXPECT_NE(run.err.find(bad), std::string::npos) << run.err;
    if (kind == BadReport::Binary)
    {
        EXPECT_NE(run.err.find("not a report: it is neither RTF"), std::string::npos) << run.err;
    }
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out.find(kComplete), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Kinds, CliBadReportTest,
                         ::testing::Values(BadReport::Directory, BadReport::Fifo, BadReport::Device,
                                           BadReport::Vanished, BadReport::ReadFails, BadReport::Unreadable,
                                           BadReport::Binary),
                         [](const ::testing::TestParamInfo<BadReport>& param) { return Name(param.param); });

class CliBadImportTest : public BadInputFixture
{
protected:
    void ExpectImportProblem(const CliRunResult& run,
                             const std::string& problem = "cannot create a file in report folder")
    {
        ASSERT_FALSE(run.bHung);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find(problem), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find(kComplete), std::string::npos) << run.out;
    }
};

TEST_F(CliBadImportTest, ReportFolderIsAFile)
{
    std::vector<std::string> args = Args({m_strGood1});
    args.insert(args.begin(), {"--report-folder", m_strGood2});
    ExpectImportProblem(RunCli(kCli, args, m_folder.Path()));
}

// A read-only report folder; as root the converter runs as uid 65534 so that the mode counts.
TEST_F(CliBadImportTest, ReadOnlyReportFolder)
{
    if (!HasPosixBadInputs())
        GTEST_SKIP() << PosixOnlyReason("a folder that file modes make read-only");
    OpenToNobody();
    const std::string folder = PathOf("readonly");
    fs::create_directory(folder);
    fs::copy_file(m_strGood1, folder + "/good1.rtf");
    SetMode(folder + "/good1.rtf", 0644);
    SetMode(folder, 0555);
    CliRunOptions options;
    options.bAsNobody = IsRoot();
    const CliRunResult run = RunCli(kCli, Args({folder + "/good1.rtf"}), m_folder.Path(), options);
    if (options.bAsNobody && CouldNotStart(run))
        GTEST_SKIP() << "the converter cannot run as uid 65534 here: " << run.err;
    ExpectImportProblem(run, "cannot create the lock file '" + folder +
                                 "/QASTOR11.TMP.lock': Permission denied; "
                                 "nothing was changed");
    EXPECT_FALSE(Exists(folder + "/QASTOR11.TMP"));
}

// A full disk (a file-size limit turns writes into EFBIG errors): the problem is reported, the
// old import file stays as it was, and no incomplete file is left.
TEST_F(CliBadImportTest, FullDisk)
{
    if (!HasPosixBadInputs())
        GTEST_SKIP() << PosixOnlyReason("a file-size limit");
    WriteBytes(PathOf("QASTOR11.TMP"), "OLD RECORDS\r\n");
    CliRunOptions options;
    options.fileSizeLimit = 1000;
    const CliRunResult run = RunCli(kCli, Args({m_strGood1, m_strGood2}), m_folder.Path(), options);
    ExpectImportProblem(run, "cannot write the new import file '" + PathOf("QASTOR11.TMP") + "': File too large");
    EXPECT_EQ(ReadBytesIfAny(PathOf("QASTOR11.TMP")), std::optional<std::string>("OLD RECORDS\r\n"));
    EXPECT_NE(run.err.find("nothing was changed; QASTOR11.TMP is as it was"), std::string::npos) << run.err;
    EXPECT_FALSE(Exists(PathOf("QASTOR11.TMP.previous")));
}
} // namespace

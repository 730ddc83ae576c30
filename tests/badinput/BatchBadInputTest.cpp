// Bad input through the batch run: every report that cannot be converted gives a problem that
// names it, the other reports lose nothing, the run never hangs, and a failing import file is
// never left half-written without the problem being reported.

#include "tests/badinput/BadInputFixture.h"

#include "batch/BatchRun.h"
#include "convert/ReportConverter.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kDatabaseFolder = "D:\\QUALITY\\DB1\\";

BatchRequest Request(std::vector<std::string> reports, const std::string& folder)
{
    BatchRequest request;
    request.reportPaths = std::move(reports);
    request.reportFolder = folder + "/";
    request.databaseFolder = kDatabaseFolder;
    request.naming = NamingChoice::FeatureName;
    return request;
}

bool AnyProblemMentions(const BatchResult& result, const std::string& text)
{
    for (const BatchProblem& problem : result.problems)
        if (BatchProblemText(problem).find(text) != std::string::npos)
            return true;
    return false;
}

/// Opens the FIFO for writing, and so releases a reader blocked on it, if the run takes longer
/// than a converter ever should; the test then fails instead of hanging.
class FifoWatchdog
{
public:
    explicit FifoWatchdog(std::string path) : m_strPath(std::move(path))
    {
        m_thread = std::thread([this] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!m_bDone)
            {
                if (std::chrono::steady_clock::now() >= deadline && TouchFifoForWriting(m_strPath))
                    m_bFired = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~FifoWatchdog() { Stop(); }
    bool Stop()
    {
        m_bDone = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_bFired;
    }

private:
    std::string m_strPath;
    std::atomic<bool> m_bDone{false};
    std::atomic<bool> m_bFired{false};
    std::thread m_thread;
};

/// The words that say why the report was not converted.
std::string ExpectedReason(BadReport kind)
{
    switch (kind)
    {
    case BadReport::Directory:
        return "Is a directory"; // counts as not opened
    case BadReport::Fifo:
    case BadReport::Device:
        return "not a regular file";
    case BadReport::Vanished:
        return "No such file or directory";
    case BadReport::ReadFails:
        return "Input/output error";
    case BadReport::Unreadable:
        return "Permission denied";
    case BadReport::Binary:
        break;
    }
    return "";
}

class BatchBadReportTest : public BadInputFixture, public ::testing::WithParamInterface<BadReport>
{
protected:
    /// The import file the two good reports give on their own.
    std::string CleanImport()
    {
        const std::string folder = PathOf("clean");
        fs::create_directory(folder);
        const BatchResult result = ProcessReports(Request({m_strGood1, m_strGood2}, folder));
        EXPECT_TRUE(result.Succeeded());
        const std::optional<std::string> text = ReadBytesIfAny(folder + "/QASTOR11.TMP");
        EXPECT_TRUE(text && !text->empty());
        return text.value_or("");
    }
};

TEST_P(BatchBadReportTest, OthersConvertAndTheProblemNamesTheReport)
{
    const BadReport kind = GetParam();
    if (!HasPosixBadInputs() && !PosixOnlyNeed(kind).empty())
        GTEST_SKIP() << PosixOnlyReason(PosixOnlyNeed(kind));
    if (kind == BadReport::Unreadable && IsRoot())
        GTEST_SKIP() << "runs as root, whom mode 000 does not stop; the command-line test runs "
                        "this case as uid 65534";
    const std::string expected = CleanImport();
    const std::string bad = MakeBad(kind);

    std::optional<FifoWatchdog> watchdog;
    if (kind == BadReport::Fifo)
        watchdog.emplace(bad);
    // The report vanishes after the run has listed it, while the first report is done.
    auto progress = [&](std::size_t done, std::size_t) {
        if (kind == BadReport::Vanished && done == 1)
            fs::remove(bad);
    };
    const BatchResult result = ProcessReports(Request({m_strGood1, bad, m_strGood2}, m_folder.Path()), progress);
    if (watchdog)
    {
        EXPECT_FALSE(watchdog->Stop()) << "the run blocked on the FIFO";
    }

    // Nothing lost: both good reports' records, exactly as a run without the bad report.
    EXPECT_EQ(ReadBytesIfAny(PathOf("QASTOR11.TMP")).value_or("<missing>"), expected);
    ASSERT_EQ(result.reports.size(), 3U);
    EXPECT_TRUE(result.reports[0].converted);
    EXPECT_TRUE(result.reports[2].converted);
    EXPECT_EQ(result.reports[1].dim2Records, 0);

    if (kind == BadReport::Binary)
    {
        // A binary file is neither RTF nor holds a part header or a dimension block: it is no
        // report, which the run names (the records behind its 0x1A never count).
        EXPECT_FALSE(result.reports[1].HeldNoMeasurementData());
        ASSERT_EQ(result.problems.size(), 1u);
        EXPECT_EQ(result.problems[0].kind, BatchProblem::Kind::ReportNotAReport);
        return;
    }
    EXPECT_FALSE(result.Succeeded());
    EXPECT_FALSE(result.reports[1].converted);
    ASSERT_TRUE(result.reports[1].problem);
    const std::string problem = BatchProblemText(result.problems.at(*result.reports[1].problem));
    EXPECT_NE(problem.find(bad), std::string::npos) << problem;
    EXPECT_NE(problem.find(ExpectedReason(kind)), std::string::npos) << problem;
    EXPECT_TRUE(AnyProblemMentions(result, bad));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BatchBadReportTest,
                         ::testing::Values(BadReport::Directory, BadReport::Fifo, BadReport::Device,
                                           BadReport::Vanished, BadReport::ReadFails, BadReport::Unreadable,
                                           BadReport::Binary),
                         [](const ::testing::TestParamInfo<BadReport>& param) { return Name(param.param); });

class BatchBadImportTest : public BadInputFixture
{};

// The report folder is a file, so the import file cannot be created (stands in for a
// read-only folder, which root could write to anyway).
TEST_F(BatchBadImportTest, ImportFileCannotBeCreated)
{
    const std::string before = ReadBytesIfAny(m_strGood1).value_or("");
    const BatchResult result = ProcessReports(Request({m_strGood1, m_strGood2}, m_strGood1));
    EXPECT_FALSE(result.Succeeded());
    EXPECT_TRUE(AnyProblemMentions(result, "report folder '" + m_strGood1 + "/'"));
    for (std::size_t i = 0; i < result.reports.size(); ++i)
        EXPECT_FALSE(result.reports[i].converted) << result.ReportPath(i);
    EXPECT_EQ(ReadBytesIfAny(m_strGood1).value_or(""), before);
}

// The old import file cannot be removed (a folder of that name with a file in it): nothing
// may be appended behind old records, so nothing is converted, and the problem says so.
TEST_F(BatchBadImportTest, OldImportFileCannotBeRemoved)
{
    fs::create_directory(PathOf("QASTOR11.TMP"));
    WriteBytes(PathOf("QASTOR11.TMP/keep"), "old");
    const BatchResult result = ProcessReports(Request({m_strGood1, m_strGood2}, m_folder.Path()));
    EXPECT_FALSE(result.Succeeded());
    EXPECT_TRUE(AnyProblemMentions(result, "QASTOR11.TMP"));
    for (std::size_t i = 0; i < result.reports.size(); ++i)
    {
        EXPECT_FALSE(result.reports[i].converted) << result.ReportPath(i);
        EXPECT_EQ(result.reports[i].dim2Records, 0);
    }
    EXPECT_EQ(ReadBytesIfAny(PathOf("QASTOR11.TMP/keep")).value_or(""), "old");
}

// A full disk: writes past a small file-size limit fail with EFBIG. The run stops, says so,
// leaves no incomplete import file behind, and the old one as it was.
TEST_F(BatchBadImportTest, FullDiskStopsTheRunAndRemovesTheIncompleteFile)
{
    if (!HasPosixBadInputs())
        GTEST_SKIP() << PosixOnlyReason("a file-size limit");
    WriteBytes(PathOf("QASTOR11.TMP"), "OLD RECORDS\r\n");
    std::optional<BatchResult> limited;
    {
        const CFileSizeLimit limit(1000);
        ASSERT_TRUE(limit.IsSet());
        limited = ProcessReports(Request({m_strGood1, m_strGood2}, m_folder.Path()));
    }
    const BatchResult& result = *limited;

    EXPECT_FALSE(result.Succeeded());
    EXPECT_TRUE(AnyProblemMentions(result, "QASTOR11.TMP"));
    EXPECT_EQ(ReadBytesIfAny(PathOf("QASTOR11.TMP")), std::optional<std::string>("OLD RECORDS\r\n"));
    EXPECT_EQ(result.oldImport, OldImportFile::Unchanged);
    ASSERT_FALSE(result.reports.empty());
    EXPECT_FALSE(result.reports.back().converted);
}

// The records reach the file only when the run finishes (a small report's are gathered first),
// and the last report has a problem of its own: the full disk is still told, beside it.
TEST_F(BatchBadImportTest, FullDiskFoundAtTheEndIsToldBesideTheLastReportsProblem)
{
    if (!HasPosixBadInputs())
        GTEST_SKIP() << PosixOnlyReason("a file-size limit");
    WriteBytes(PathOf("QASTOR11.TMP"), "OLD RECORDS\r\n");
    std::optional<BatchResult> limited;
    {
        const CFileSizeLimit limit(100);
        ASSERT_TRUE(limit.IsSet());
        limited = ProcessReports(Request({m_strGood1, PathOf("missing.rtf")}, m_folder.Path()));
    }
    const BatchResult& result = *limited;

    EXPECT_FALSE(result.Succeeded());
    EXPECT_TRUE(AnyProblemMentions(result, "QASTOR11.TMP"));
    EXPECT_TRUE(AnyProblemMentions(result, "missing.rtf"));
    EXPECT_EQ(ReadBytesIfAny(PathOf("QASTOR11.TMP")), std::optional<std::string>("OLD RECORDS\r\n"));
    EXPECT_EQ(result.oldImport, OldImportFile::Unchanged);
    EXPECT_FALSE(result.importWritten);
}

// /dev/full as the import file: every write fails with ENOSPC, and the engine says so
// instead of reporting the report as converted.
TEST_F(BatchBadImportTest, EngineReportsAWriteToAFullDevice)
{
    if (!HasPosixBadInputs())
        GTEST_SKIP() << PosixOnlyReason("/dev/full");
    const std::string link = PathOf("full.TMP");
    ASSERT_TRUE(MakeSymlink("/dev/full", link));
    CReportConverter converter(ConvertOptions{kDatabaseFolder, NamingChoice::FeatureName});
    const ConvertOutcome outcome = converter.ConvertReport(m_strGood1, link);
    EXPECT_EQ(outcome.status, ConvertOutcome::Status::ImportWriteFailed);
    EXPECT_EQ(outcome.error, std::errc::no_space_on_device);
}
} // namespace

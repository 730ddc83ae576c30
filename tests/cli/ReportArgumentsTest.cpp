// What REPORT arguments stand for: a folder its reports sorted by name, as a dropped folder;
// a pattern (where the program expands wildcards) the files that match, sorted the same way;
// and an argument that stands for nothing is a problem naming it, while the others convert.
#include "cli/ReportArguments.h"
#include "cli/BatchCli.h"

#include "tests/batch/ReportResults.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::string kReport = "PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D1= A B C F1 X\r\nAX NOM\r\n"
                            "X 1 2 3 4\r\n\r\n";

/// A folder "in" with reports in an order their names do not have when listed by bytes, a
/// file of another kind, a subfolder whose name the pattern matches, and an empty folder.
class ReportArgumentsTest : public ::testing::Test
{
protected:
    ReportArgumentsTest()
    {
        std::filesystem::create_directories(m_folder.File("in/sub.rtf"));
        std::filesystem::create_directories(m_folder.File("empty"));
        for (const char* name : {"b.RTF", "a10.rtf", "A2.rtf", "notes.txt", "sub.rtf/deep.rtf"})
            WriteBytes(m_folder.File(std::string("in/") + name), kReport);
    }

    std::string In(const std::string& name) const { return m_folder.File("in") + kSeparator + name; }

    static constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);
    CScratchFolder m_folder;
};

TEST_F(ReportArgumentsTest, FolderStandsForItsReportsSortedByName)
{
    const ExpandedReports expanded = ExpandReportArguments({m_folder.File("in"), In("notes.txt")}, false);
    EXPECT_EQ(expanded.reports, (std::vector<std::string>{In("a10.rtf"), In("A2.rtf"), In("b.RTF"), In("notes.txt")}));
    EXPECT_TRUE(expanded.problems.empty());
}

TEST_F(ReportArgumentsTest, PatternsStandForTheFilesTheyMatch)
{
    struct Case
    {
        std::string pattern;
        std::vector<std::string> reports;
        bool problem;
    };
    const Case cases[] = {
        {In("*.rtf"), {In("a10.rtf"), In("A2.rtf"), In("b.RTF")}, false},
        {In("a?.RTF"), {In("A2.rtf")}, false},
        {In("*"), {In("a10.rtf"), In("A2.rtf"), In("b.RTF"), In("notes.txt")}, false},
        {In("*.doc"), {}, true},
        {m_folder.File("missing") + kSeparator + "*.rtf", {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pattern);
        const ExpandedReports expanded = ExpandReportArguments({c.pattern}, true);
        EXPECT_EQ(expanded.reports, c.reports);
        ASSERT_EQ(expanded.problems.size(), c.problem ? 1u : 0u);
        if (c.problem)
        {
            EXPECT_EQ(expanded.problems[0].kind, BatchProblem::Kind::PatternMatchedNothing);
            EXPECT_EQ(BatchProblemText(expanded.problems[0]),
                      "cannot find a report matching '" + c.pattern + "': no file matches it");
        }
    }
    // Where the shell expands them, a name with a wildcard is a name like any other.
    EXPECT_EQ(ExpandReportArguments({In("*.rtf")}, false).reports, std::vector<std::string>{In("*.rtf")});
}

TEST_F(ReportArgumentsTest, FolderWithoutReportsIsAProblemAndTheOthersConvert)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunBatchCli({m_folder.File("empty"), m_folder.File("in")}, out, err);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.str().rfind("rtf2qastor11-batch: cannot find a report in folder '" + m_folder.File("empty") +
                                  "': it holds no file RTF (*.RTF)\n",
                              0),
              0u)
        << err.str();
    // The report folder is that of the first report given: the folder "in" itself.
    const std::string import = ReadBytes(In("QASTOR11.TMP"));
    std::size_t records = 0;
    for (std::size_t at = import.find("DIM2: "); at != std::string::npos; at = import.find("DIM2: ", at + 1))
        ++records;
    EXPECT_EQ(records, 3u);
    EXPECT_FALSE(Exists(m_folder.File("QASTOR11.TMP")));
}

TEST_F(ReportArgumentsTest, NothingButEmptyFoldersChangesNothing)
{
    WriteBytes(m_folder.File("empty/QASTOR11.TMP"), "OLD");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunBatchCli({m_folder.File("empty")}, out, err), 1);
    EXPECT_NE(err.str().find("no report to convert; nothing was changed\n"), std::string::npos) << err.str();
    EXPECT_EQ(ReadBytes(m_folder.File("empty/QASTOR11.TMP")), "OLD");
    EXPECT_TRUE(out.str().empty());
}

// The reports' own problems keep pointing at their own problem once the arguments' problems
// stand before them.
TEST(PrependProblemsTest, ReportsKeepTheirProblems)
{
    BatchResult result;
    result.problems.push_back({BatchProblem::Kind::ReportNotOpened, "x.rtf", {}, BatchProblem::Consequence::None});
    AddReport(result, "x.rtf", false, 0, 0);

    PrependProblems(result, {{BatchProblem::Kind::PatternMatchedNothing, "*.rtf", {}, BatchProblem::Consequence::None},
                             {BatchProblem::Kind::FolderWithoutReports, "e", {}, BatchProblem::Consequence::None}});
    ASSERT_EQ(result.problems.size(), 3u);
    EXPECT_EQ(result.problems[0].path, "*.rtf");
    ASSERT_TRUE(result.reports[0].problem);
    EXPECT_EQ(result.problems[*result.reports[0].problem].path, "x.rtf");
    EXPECT_FALSE(result.Succeeded());
}
} // namespace

// The ways a batch run used to leave a cut, mixed or wrong import file behind, one row each,
// with what must be on disk afterwards. Every row starts from a folder holding the reports
// a.rtf and b.rtf and an old import file "OLD".
#include "batch/BatchRun.h"
#include "batch/BatchSummary.h"
#include "convert/ReportConverter.h"

#include "tests/batch/FolderNames.h"
#include "tests/batch/ProblemTexts.h"
#include "tests/batch/Replaced.h"
#include "tests/support/CaseName.h"
#include "tests/support/FileBytes.h"
#include "tests/support/SameBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const std::string kReportA = "PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D1= A B C F1 X\r\nAX MEAS\r\n"
                             "X 1 2 3 4\r\n\r\n";
const std::string kReportB = "PART NUMBER=P2 DATE=3/4/05 TIME=10:00:00\r\nDIM D2= A B C F2 X\r\nAX MEAS\r\n"
                             "Y 5\r\nZ -6 7\r\n\r\n";
constexpr const char* kOld = "OLD";

/// The records the engine gives for the reports named by letters, "ABA" for a, b and a again.
std::string RecordsOf(const std::string& letters)
{
    std::string records;
    CReportConverter converter(ConvertOptions{"", NamingChoice::FeatureName});
    for (const char letter : letters)
        converter.ConvertBytes(letter == 'A' ? kReportA : kReportB, records);
    return records;
}

struct RunContext
{
    CScratchFolder& folder;
    BatchRequest& request;
    StopFlag& stop;
};

struct ImportCase
{
    const char* what;
    std::vector<std::string> reports;                          ///< names in the folder, in list order
    std::function<void(RunContext&)> prepare;                  ///< changes the folder or the request
    std::function<void(RunContext&, std::size_t)> afterReport; ///< runs after report N (1-based)
    std::vector<std::string> expectedProblems;                 ///< "{dir}" stands for the folder
    std::optional<std::string> expectedImport;                 ///< letters as for RecordsOf, kOld, or none
    std::vector<std::string> expectedNames;                    ///< everything in the folder afterwards
};

/// The text with "{dir}/" made the folder with the platform's separator and "{dir}" the folder.
std::string WithFolder(std::string text, const CScratchFolder& folder)
{
    return Replaced(Replaced(std::move(text), "{dir}/", folder.Folder()), "{dir}", folder.Path());
}

const std::vector<std::string> kUntouched = {"QASTOR11.TMP", "a.rtf", "b.rtf"};

const ImportCase kCases[] = {
    {"import file listed after a report",
     {"a.rtf", "QASTOR11.TMP", "b.rtf"},
     {},
     {},
     {"cannot convert report '{dir}/QASTOR11.TMP': it is the import file itself"},
     "AB",
     kUntouched},
    {"import file listed first",
     {"QASTOR11.TMP", "a.rtf"},
     {},
     {},
     {"cannot convert report '{dir}/QASTOR11.TMP': it is the import file itself"},
     "A",
     kUntouched},
    {"import file listed through a hard link",
     {"a.rtf", "hard.rtf"},
     [](RunContext& c) { fs::create_hard_link(c.folder.File("QASTOR11.TMP"), c.folder.File("hard.rtf")); },
     {},
     {"cannot convert report '{dir}/hard.rtf': it is the import file itself"},
     "A",
     {"QASTOR11.TMP", "a.rtf", "b.rtf", "hard.rtf"}},
    {"stop requested after the first report",
     {"a.rtf", "b.rtf"},
     {},
     [](RunContext& c, std::size_t) { c.stop = true; },
     {"interrupted before the end of the run"},
     std::nullopt,
     {"a.rtf", "b.rtf"}},
    {"stop requested before the run",
     {"a.rtf"},
     [](RunContext& c) { c.stop = true; },
     {},
     {"interrupted before the end of the run"},
     kOld,
     kUntouched},
    {"database folder with a line feed",
     {"a.rtf"},
     [](RunContext& c) { c.request.databaseFolder = "D:\\DB\r\nX"; },
     {},
     {"cannot use database folder 'D:\\DB\\x0D\\x0AX': it holds a control byte, which would break the lines of the "
      "import file; nothing was converted"},
     kOld,
     kUntouched},
    {"report folder with a control byte",
     {"a.rtf"},
     [](RunContext& c) { c.request.reportFolder = c.folder.Path() + "\x1b/"; },
     {},
     {"cannot use report folder '{dir}\\x1B/': it holds a control byte, which a folder name should not hold; nothing "
      "was converted"},
     kOld,
     kUntouched},
    // A second run into the same folder finishes while the first is under way: the first run's
    // file then replaces it whole; the two are never mixed.
    {"second run into the same folder meanwhile",
     {"a.rtf", "a.rtf"},
     {},
     [](RunContext& c, std::size_t done) {
         if (done != 1)
             return;
         BatchRequest other = c.request;
         other.reportPaths = {c.folder.File("b.rtf")};
         const BatchResult result = ProcessReports(other);
         EXPECT_TRUE(result.importWritten);
         EXPECT_TRUE(SameBytes(RecordsOf("B"), ReadBytes(c.folder.File("QASTOR11.TMP"))));
     },
     {},
     "AA",
     kUntouched},
    {"empty list", {}, {}, {}, {}, std::nullopt, {"a.rtf", "b.rtf"}},
};

void PrintTo(const ImportCase& c, std::ostream* out)
{
    *out << c.what;
}

class ImportFileCaseTest : public ::testing::TestWithParam<ImportCase>
{};

TEST_P(ImportFileCaseTest, LeavesOnlyWhatTheRunSays)
{
    const ImportCase& c = GetParam();
    CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), kReportA);
    WriteBytes(folder.File("b.rtf"), kReportB);
    WriteBytes(folder.File("QASTOR11.TMP"), kOld);
    StopFlag stop{false};
    BatchRequest request;
    for (const std::string& name : c.reports)
        request.reportPaths.push_back(folder.File(name));
    request.reportFolder = folder.Folder();
    request.stop = &stop;
    RunContext context{folder, request, stop};
    if (c.prepare)
        c.prepare(context);

    const BatchResult result = ProcessReports(request, [&](std::size_t done, std::size_t) {
        if (c.afterReport)
            c.afterReport(context, done);
    });

    std::vector<std::string> expectedProblems;
    for (const std::string& problem : c.expectedProblems)
        expectedProblems.push_back(WithFolder(problem, folder));
    EXPECT_EQ(ProblemTexts(result), expectedProblems);

    const std::optional<std::string> import = ReadBytesIfAny(folder.File("QASTOR11.TMP"));
    if (!c.expectedImport)
        EXPECT_FALSE(import) << "an import file was left behind";
    else if (*c.expectedImport == kOld)
        EXPECT_EQ(import, std::optional<std::string>(kOld)) << "the old import file was touched";
    else
    {
        ASSERT_TRUE(import) << "no import file";
        EXPECT_TRUE(SameBytes(RecordsOf(*c.expectedImport), *import));
    }
    EXPECT_EQ(result.importWritten, c.expectedImport && *c.expectedImport != kOld);
    EXPECT_EQ(FolderNames(folder.Path()), c.expectedNames);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportFileCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ImportCase>& param) { return CaseName(param.param.what); });

// What the user is told after the rows whose words are not problems: a report listed twice is
// converted twice and noted; an empty list clears the old file and says so.
TEST(ImportFileSummaryTest, ListedTwiceAndEmptyListAreSaid)
{
    CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), kReportA);
    WriteBytes(folder.File("QASTOR11.TMP"), kOld);
    BatchRequest request;
    request.reportFolder = folder.Folder();

    const BatchSummary empty = ComposeSummary(ProcessReports(request));
    // Nothing was written, so the run does not say it is complete.
    EXPECT_EQ(empty.Text(), "no report was listed; the old import file " + folder.File("QASTOR11.TMP") +
                                " was removed and no new one written");

    request.reportPaths = {folder.File("a.rtf"),
                           folder.Folder() + "." + std::string(1, fs::path::preferred_separator) + "a.rtf"};
    const BatchSummary twice = ComposeSummary(ProcessReports(request));
    EXPECT_EQ(twice.Text(), "Process Complete!\n2 reports converted into " + folder.File("QASTOR11.TMP") +
                                " (2 records); 1 warning\nreport '" + request.reportPaths[1] +
                                "' was listed before and was converted again, so its records are in the import file "
                                "more than once\nno database folder is given, so the records have no DIRECTORY line");
}
} // namespace

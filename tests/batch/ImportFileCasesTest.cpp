// The ways a batch run can end, and the ways it used to leave a cut, mixed, wrong or lost
// import file behind, one row each, with what must be on disk afterwards: the import file, the
// backup of the previous one, and every name in the folder. Every row starts from a folder
// holding the reports a.rtf and b.rtf and an old import file "OLD". A run that put a new file
// in place has kept "OLD" as the backup; every other ending has left the folder as it was.
#include "batch/BatchProblem.h"
#include "batch/BatchRun.h"
#include "batch/BatchSummary.h"
#include "convert/ReportConverter.h"

#include "tests/batch/ProblemTexts.h"
#include "tests/support/CaseName.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FolderNames.h"
#include "tests/support/Replaced.h"
#include "tests/support/SameBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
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
    std::string expectedOutcome;                               ///< what the summary says became of the folder
};

/// The text with "{dir}/" made the folder with the platform's separator and "{dir}" the folder.
std::string WithFolder(std::string text, const CScratchFolder& folder)
{
    return Replaced(Replaced(std::move(text), "{dir}/", folder.Folder()), "{dir}", folder.Path());
}

const std::vector<std::string> kUntouched = {"QASTOR11.TMP", "a.rtf", "b.rtf"};
const std::vector<std::string> kReplaced = {"QASTOR11.TMP", "QASTOR11.TMP.previous", "a.rtf", "b.rtf"};
constexpr const char* kUnchanged = "nothing was changed; QASTOR11.TMP is as it was";
constexpr const char* kKept = "; the previous import file is kept as QASTOR11.TMP.previous";
constexpr const char* kLeftover = "rtf2q-unfinished-0123456789abcdef.part";

const ImportCase kCases[] = {
    {"normal run",
     {"a.rtf", "b.rtf"},
     {},
     {},
     {},
     "AB",
     kReplaced,
     std::string("2 reports converted into {dir}/QASTOR11.TMP (3 records); 1 warning") + kKept},
    {"import file listed after a report",
     {"a.rtf", "QASTOR11.TMP", "b.rtf"},
     {},
     {},
     {"passed over '{dir}/QASTOR11.TMP': it is the import file itself"},
     "AB",
     kReplaced,
     std::string("2 reports converted into {dir}/QASTOR11.TMP (3 records); 1 warning") + kKept},
    {"import file listed first",
     {"QASTOR11.TMP", "a.rtf"},
     {},
     {},
     {"passed over '{dir}/QASTOR11.TMP': it is the import file itself"},
     "A",
     kReplaced,
     std::string("1 report converted into {dir}/QASTOR11.TMP (1 record); 1 warning") + kKept},
    {"import file listed through a hard link",
     {"a.rtf", "hard.rtf"},
     [](RunContext& c) { fs::create_hard_link(c.folder.File("QASTOR11.TMP"), c.folder.File("hard.rtf")); },
     {},
     {"passed over '{dir}/hard.rtf': it is the import file itself"},
     "A",
     {"QASTOR11.TMP", "QASTOR11.TMP.previous", "a.rtf", "b.rtf", "hard.rtf"},
     std::string("1 report converted into {dir}/QASTOR11.TMP (1 record); 1 warning") + kKept},
    // Files of the run's own are no reports, by name or by identity, whatever the list says.
    {"backup, lock file, run log and a leftover listed as reports",
     {"QASTOR11.TMP.previous", "QASTOR11.TMP.lock", "RTF2Qastor11-runs.jsonl", kLeftover, "a.rtf"},
     [](RunContext& c) {
         WriteBytes(c.folder.File("QASTOR11.TMP.previous"), "PREVIOUS");
         WriteBytes(c.folder.File(kLeftover), "READLOCK:10\x03 WRITE"); // a record cut short
     },
     {},
     {"passed over '{dir}/QASTOR11.TMP.previous': it is the backup of an import file, not a report",
      "passed over '{dir}/QASTOR11.TMP.lock': it is the lock file of a run, not a report",
      "passed over '{dir}/RTF2Qastor11-runs.jsonl': it is the run log of a report folder, not a report",
      std::string("passed over '{dir}/") + kLeftover + "': it is an unfinished import file, not a report"},
     "A",
     // The backup that was there is kept under a name of its own.
     {"QASTOR11.TMP", "QASTOR11.TMP.previous", kKeptName, "a.rtf", "b.rtf"},
     std::string("1 report converted into {dir}/QASTOR11.TMP (1 record); 1 warning") + kKept},
    {"the run log's index listed as a report",
     {"RTF2Qastor11-runs.index", "a.rtf"},
     [](RunContext& c) { WriteBytes(c.folder.File("RTF2Qastor11-runs.index"), "{\\rtf1 not a report}\r\n"); },
     {},
     {"passed over '{dir}/RTF2Qastor11-runs.index': it is the run log of a report folder, not a report"},
     "A",
     {"QASTOR11.TMP", "QASTOR11.TMP.previous", "RTF2Qastor11-runs.index", "a.rtf", "b.rtf"},
     std::string("1 report converted into {dir}/QASTOR11.TMP (1 record); 1 warning") + kKept},
    {"every report fails to open",
     {"typo.rtf", "missing.rtf"},
     {},
     {},
     {"cannot open report '{dir}/typo.rtf': " +
          SystemReasonText(std::make_error_code(std::errc::no_such_file_or_directory)),
      "cannot open report '{dir}/missing.rtf': " +
          SystemReasonText(std::make_error_code(std::errc::no_such_file_or_directory))},
     kOld,
     kUntouched,
     kUnchanged},
    // The Part's rule: reports that open but hold no records give an empty import file.
    {"reports without measurement data",
     {"empty.rtf"},
     [](RunContext& c) { WriteBytes(c.folder.File("empty.rtf"), "{\\rtf1 nothing measured}\r\n"); },
     {},
     {},
     kOld,
     {"QASTOR11.TMP", "a.rtf", "b.rtf", "empty.rtf"},
     "no report gave a record, so nothing was changed; QASTOR11.TMP is as it was"},
    {"stop requested after the first report",
     {"a.rtf", "b.rtf"},
     {},
     [](RunContext& c, std::size_t) { c.stop = true; },
     {"interrupted before the end of the run"},
     kOld,
     kUntouched,
     kUnchanged},
    // The last look at the stop request comes when the new file is complete.
    {"stop requested after the last report",
     {"a.rtf", "b.rtf"},
     {},
     [](RunContext& c, std::size_t done) { c.stop = done == 2; },
     {"interrupted before the end of the run"},
     kOld,
     kUntouched,
     kUnchanged},
    {"stop requested before the run",
     {"a.rtf"},
     [](RunContext& c) { c.stop = true; },
     {},
     {"interrupted before the end of the run; nothing was changed"},
     kOld,
     kUntouched,
     ""},
    {"database folder with a line feed",
     {"a.rtf"},
     [](RunContext& c) { c.request.databaseFolder = "D:\\DB\r\nX"; },
     {},
     {"cannot use database folder 'D:\\DB\\x0D\\x0AX': it holds a control byte, which would break the lines of the "
      "import file; nothing was converted"},
     kOld,
     kUntouched,
     ""},
    {"report folder with a control byte",
     {"a.rtf"},
     [](RunContext& c) { c.request.reportFolder = c.folder.Path() + "\x1b/"; },
     {},
     {"cannot use report folder '{dir}\\x1B/': it holds a control byte, which a folder name should not hold; nothing "
      "was converted"},
     kOld,
     kUntouched,
     ""},
    // A second run into the same folder while the first is under way is refused at once and
    // changes nothing; the first run's file is whole.
    {"second run into the same folder meanwhile",
     {"a.rtf", "a.rtf"},
     {},
     [](RunContext& c, std::size_t done) {
         if (done != 1)
             return;
         BatchRequest other = c.request;
         other.reportPaths = {c.folder.File("b.rtf")};
         const BatchResult result = ProcessReports(other);
         EXPECT_FALSE(result.importWritten);
         ASSERT_EQ(ProblemTexts(result).size(), 1u);
         EXPECT_EQ(ProblemTexts(result)[0].rfind("another run (", 0), 0u) << ProblemTexts(result)[0];
         EXPECT_NE(ProblemTexts(result)[0].find(") is writing into this folder; nothing was changed"),
                   std::string::npos);
         EXPECT_EQ(ReadBytes(c.folder.File("QASTOR11.TMP")), kOld);
     },
     {},
     "AA",
     kReplaced,
     std::string("2 reports converted into {dir}/QASTOR11.TMP (2 records); 2 warnings") + kKept},
    {"empty list", {}, {}, {}, {"the list names no report; nothing was changed"}, kOld, kUntouched, ""},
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
    // The previous file's bytes are never lost: they stand under one of the two names.
    const std::optional<std::string> backup = ReadBytesIfAny(folder.File("QASTOR11.TMP.previous"));
    EXPECT_EQ(backup, result.importWritten ? std::optional<std::string>(kOld) : std::nullopt);
    const std::optional<SummaryItem> outcome = ComposeSummary(result).outcome;
    EXPECT_EQ(outcome ? outcome->Words() : "", WithFolder(c.expectedOutcome, folder));
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportFileCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ImportCase>& param) { return CaseName(param.param.what); });

// What the user is told after the rows whose words are not problems: a report listed twice is
// converted twice and warned of, so that --strict keeps it out.
TEST(ImportFileSummaryTest, ListedTwiceIsSaid)
{
    CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), kReportA);
    BatchRequest request;
    request.reportFolder = folder.Folder();
    request.reportPaths = {folder.File("a.rtf"),
                           folder.Folder() + "." + std::string(1, fs::path::preferred_separator) + "a.rtf"};
    const BatchSummary twice = ComposeSummary(ProcessReports(request));
    EXPECT_EQ(twice.Text(), "Converted with 2 warnings\n2 reports converted into " + folder.File("QASTOR11.TMP") +
                                " (2 records); 2 warnings\nno database folder is given, so the records have no "
                                "DIRECTORY line\n'" +
                                std::string(request.reportPaths[1]) + "' is the same file as '" +
                                std::string(request.reportPaths[0]) +
                                "', listed before in this run, so its records are in the import file more than once");
}

// Temporary files that runs which ended early left behind are removed by the next run, which
// says how much that freed; a file of that prefix but not of that form is not the run's to
// remove (LeftoversTest has the files of that form that are not either).
TEST(ImportFileSummaryTest, LeftoversOfEarlierRunsAreRemoved)
{
    CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), kReportA);
    WriteBytes(folder.File(kLeftover), "READLOCK:10\x03 WRITELOCK:20\x03" + std::string(1474, 'x'));
    WriteBytes(folder.File("rtf2q-unfinished-fedcba9876543210.part"), "Other line Axis [" + std::string(483, 'x'));
    WriteBytes(folder.File("rtf2q-unfinished-notes.part"), "mine");
    BatchRequest request;
    request.reportFolder = folder.Folder();
    request.reportPaths = {folder.File("a.rtf")};
    const BatchResult result = ProcessReports(request);
    EXPECT_EQ(result.leftoversRemoved, 2u);
    EXPECT_EQ(result.leftoverBytes, 2000u);
    EXPECT_EQ(ComposeSummary(result).Text(),
              "Converted with 1 warning\n1 report converted into " + folder.File("QASTOR11.TMP") +
                  " (1 record); 1 warning\nremoved 2 unfinished import files of runs that ended early, which freed "
                  "2.0 KB (2000 bytes)\nno database folder is given, so the records have no DIRECTORY line");
    EXPECT_EQ(FolderNames(folder.Path()),
              (std::vector<std::string>{"QASTOR11.TMP", "a.rtf", "rtf2q-unfinished-notes.part"}));
}
} // namespace

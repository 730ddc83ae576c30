#include "batch/BatchRun.h"
#include "batch/BatchSummary.h"
#include "batch/ImportLocation.h"

#include "platform/PathSeparator.h"
#include "tests/batch/ProblemTexts.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FolderNames.h"
#include "tests/support/SameBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SystemErrors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Two small reports and the records they give.
const std::string kReportA =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\r\n"
    "\\cf1 PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\\par\r\n"
    "\\cf1 DIM D1= A B C F1 X\\par\r\n\\cf2 AX NOM\\par\r\n\\cf2 X 1 2 3 4\\par\r\n\\par\r\n}\r\n";
const std::string kReportB = "PART NUMBER=P2 DATE=3/4/05 TIME=10:00:00\r\nSTATS COUNT : 7\r\n"
                             "DIM D2= A B C F2 X\r\nAX NOM\r\nY 5\r\nZ -6 7\r\n\r\n";

std::string Header(int varName, const std::string& databaseFolder)
{
    std::string header = "READLOCK:10\x03 WRITELOCK:20\x03 MEMPAGES:64\x03 VARNAME:" + std::to_string(varName) +
                         "\x03 CONTROLCALC:0\x03 USERID:0\x03\r\n";
    if (!databaseFolder.empty())
        header += " DIRECTORY: " + databaseFolder + "\r\n";
    return header;
}

std::string RecordsA(int varName, const std::string& databaseFolder)
{
    return Header(varName, databaseFolder) + "FILE:  P1  1 1/2/03 13: 2: 3\r\n" +
           "DIM2: D1\x03"
           "F1\x03X      2.000000     3.000000     3.000000     1.000000\r\n";
}

std::string RecordsB(int varName, const std::string& databaseFolder)
{
    return Header(varName, databaseFolder) + "FILE: P2  7 3/4/05 10: 0: 0\r\n" +
           "DIM2: D2\x03"
           "F2\x03Y      0.000000     0.000000     0.000000     5.000000\r\n" +
           "DIM2: D2\x03"
           "F2\x03Z      7.000000     0.000000     0.000000    -6.000000\r\n";
}

class BatchRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteBytes(m_folder.File("a.rtf"), kReportA);
        WriteBytes(m_folder.File("b.rtf"), kReportB);
    }

    BatchRequest Request(std::vector<std::string> names) const
    {
        BatchRequest request;
        for (const std::string& name : names)
            request.reportPaths.push_back(m_folder.File(name));
        request.reportFolder = m_folder.Folder();
        request.databaseFolder = "/db/";
        request.naming = NamingChoice::Dimension;
        return request;
    }

    std::string ImportPath() const { return m_folder.File("QASTOR11.TMP"); }
    bool ImportEntryExists() const { return fs::exists(fs::symlink_status(ImportPath())); }

    /// Runs the batch and records every progress call.
    BatchResult Process(const BatchRequest& request, const std::function<void(std::size_t)>& afterReport = {})
    {
        return ProcessReports(request, [&](std::size_t done, std::size_t total) {
            m_progress.emplace_back(done, total);
            if (afterReport)
                afterReport(done);
        });
    }

    CScratchFolder m_folder;
    std::vector<std::pair<std::size_t, std::size_t>> m_progress;
};

using Progress = std::vector<std::pair<std::size_t, std::size_t>>;

/// The text of the problem of report i, empty when it had none.
std::string ReportProblem(const BatchResult& result, std::size_t i)
{
    const std::optional<std::size_t> index = result.reports.at(i).problem;
    return index ? BatchProblemText(result.problems.at(*index)) : std::string();
}

// The old file's content is not in the new one but kept beside it as the backup, the reports
// follow one another in list order (a report listed twice gives its records twice), and the
// run parameters reach the records.
TEST_F(BatchRunTest, ConvertsEveryReportInOrderIntoAFreshImportFile)
{
    WriteBytes(ImportPath(), "OLD RECORDS\r\n");
    const BatchResult result = Process(Request({"a.rtf", "b.rtf", "a.rtf"}));

    EXPECT_TRUE(result.Succeeded());
    EXPECT_TRUE(result.problems.empty());
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.importPath, ImportPath());
    EXPECT_TRUE(SameBytes(RecordsA(0, "/db/") + RecordsB(0, "/db/") + RecordsA(0, "/db/"), ReadBytes(ImportPath())));
    ASSERT_EQ(result.reports.size(), 3u);
    EXPECT_EQ(result.ReportPath(1), m_folder.File("b.rtf"));
    EXPECT_TRUE(result.reports[1].converted);
    EXPECT_EQ(result.reports[0].dim2Records, 1);
    EXPECT_EQ(result.reports[1].dim2Records, 2);
    EXPECT_EQ(m_progress, (Progress{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(result.reportsListed, 3u);
    EXPECT_EQ(result.reportsConverted, 3u);
    EXPECT_EQ(result.reportsFailed, 0u);
    EXPECT_EQ(result.dim2Records, 4);
    EXPECT_TRUE(result.importWritten);
    EXPECT_EQ(result.oldImport, OldImportFile::KeptAsBackup);
    EXPECT_TRUE(result.reports[2].listedBefore);
    EXPECT_FALSE(result.reports[1].listedBefore);
    EXPECT_EQ(FolderNames(m_folder.Folder()),
              (std::vector<std::string>{"QASTOR11.TMP", "QASTOR11.TMP.previous", "a.rtf", "b.rtf"}));
    EXPECT_EQ(ReadBytes(m_folder.File("QASTOR11.TMP.previous")), "OLD RECORDS\r\n");
}

TEST_F(BatchRunTest, FeatureNamesAndNoDatabaseFolder)
{
    BatchRequest request = Request({"b.rtf"});
    request.naming = NamingChoice::FeatureName;
    request.databaseFolder.clear();
    request.reportFolder = m_folder.Folder() + " \t"; // trailing blanks of a typed folder go
    EXPECT_TRUE(Process(request).Succeeded());
    EXPECT_TRUE(SameBytes(RecordsB(1, ""), ReadBytes(ImportPath())));
}

// A report that opens but holds no axis row is no failure; its result says it gave nothing,
// and a run that gave no record leaves the waiting import file as it was.
TEST_F(BatchRunTest, ReportWithoutMeasurementDataIsNotedNotFailed)
{
    WriteBytes(ImportPath(), "OLD RECORDS\r\n");
    WriteBytes(m_folder.File("empty.rtf"), "{\\rtf1 PART NAME  : P3 DATE=1/1/10 TIME=1:00:00 AM\\par}\r\n");
    const BatchResult result = Process(Request({"empty.rtf"}));
    EXPECT_TRUE(result.Succeeded());
    ASSERT_EQ(result.reports.size(), 1u);
    EXPECT_TRUE(result.reports[0].converted);
    EXPECT_TRUE(result.reports[0].HeldNoMeasurementData());
    EXPECT_FALSE(result.reports[0].problem);
    EXPECT_FALSE(result.importWritten);
    EXPECT_EQ(ReadBytes(ImportPath()), "OLD RECORDS\r\n");
    EXPECT_EQ(FolderNames(m_folder.Folder()),
              (std::vector<std::string>{"QASTOR11.TMP", "a.rtf", "b.rtf", "empty.rtf"}));
}

TEST_F(BatchRunTest, EmptyListChangesNothing)
{
    WriteBytes(ImportPath(), "OLD RECORDS\r\n");
    const BatchResult result = Process(Request({}));
    EXPECT_EQ(ProblemTexts(result), std::vector<std::string>{"the list names no report; nothing was changed"});
    EXPECT_EQ(ReadBytes(ImportPath()), "OLD RECORDS\r\n");
    EXPECT_EQ(FolderNames(m_folder.Folder()), (std::vector<std::string>{"QASTOR11.TMP", "a.rtf", "b.rtf"}));
    EXPECT_TRUE(m_progress.empty());
}

// A folder in the import file's place, or in the backup's, is never replaced, empty or not:
// the run is refused before it converts anything and changes nothing.
TEST_F(BatchRunTest, FolderInPlaceOfTheImportFileOrBackupIsRefused)
{
    for (const char* name : {"QASTOR11.TMP", "QASTOR11.TMP.previous"})
    {
        for (const bool withContent : {false, true})
        {
            SCOPED_TRACE(std::string(name) + (withContent ? ", folder with content" : ", empty folder"));
            const std::string path = m_folder.File(name);
            fs::create_directory(path);
            if (withContent)
                WriteBytes(path + "/keep.txt", "x");
            m_progress.clear();

            const BatchResult result = Process(Request({"a.rtf", "b.rtf"}));
            EXPECT_EQ(ProblemTexts(result),
                      std::vector<std::string>{"cannot replace '" + path +
                                               "': it is not a regular file but a link, folder or device; nothing "
                                               "was changed"});
            EXPECT_TRUE(result.reports.empty());
            EXPECT_TRUE(m_progress.empty());
            EXPECT_TRUE(fs::is_directory(path));
            EXPECT_EQ(FolderNames(m_folder.Folder()), (std::vector<std::string>{name, "a.rtf", "b.rtf"}));
            fs::remove_all(path);
        }
    }
}

// Without a report folder the import file would land in the root folder; nothing is written.
TEST_F(BatchRunTest, BlankReportFolderWritesNothing)
{
    for (const std::string folder : {"", " \t\r\n"})
    {
        SCOPED_TRACE("folder '" + folder + "'");
        const bool rootHadOne = fs::exists("/QASTOR11.TMP");
        const bool workHadOne = fs::exists("QASTOR11.TMP");
        BatchRequest request = Request({"a.rtf"});
        request.reportFolder = folder;

        const BatchResult result = Process(request);
        EXPECT_EQ(ProblemTexts(result),
                  std::vector<std::string>{"cannot write the import file: no report folder is set; "
                                           "choose the reports with Browse or type their folder"});
        EXPECT_EQ(result.importPath, "");
        EXPECT_TRUE(result.reports.empty());
        EXPECT_EQ(fs::exists("/QASTOR11.TMP"), rootHadOne);
        EXPECT_EQ(fs::exists("QASTOR11.TMP"), workHadOne);
    }
}

// A run handed its location resolved writes there, and ends with the location's problem as
// one that resolved it itself would: the request's folders are not looked at again.
TEST_F(BatchRunTest, ResolvedLocationIsWhereTheRunWrites)
{
    CScratchFolder other;
    BatchRequest request = Request({"a.rtf"});
    const ResolvedImportLocation location = ResolveImportLocation(request);
    ASSERT_TRUE(std::holds_alternative<ImportLocation>(location));
    request.reportFolder = other.Folder();
    const BatchResult result = ProcessReportsInto(request, location);
    EXPECT_TRUE(result.Succeeded()) << ProblemTexts(result).front();
    EXPECT_EQ(result.importPath, ImportPath());
    EXPECT_TRUE(SameBytes(RecordsA(0, "/db/"), ReadBytes(ImportPath())));
    EXPECT_TRUE(FolderNames(other.Folder()).empty());

    BatchRequest blank = Request({"a.rtf"});
    blank.reportFolder = " ";
    const BatchResult refused = ProcessReportsInto(Request({"a.rtf"}), ResolveImportLocation(blank));
    const BatchResult itself = ProcessReports(blank);
    EXPECT_EQ(ProblemTexts(refused), ProblemTexts(itself));
    EXPECT_EQ(refused.reportsListed, 1u);
    EXPECT_EQ(refused.importPath, "");
    EXPECT_TRUE(refused.reports.empty());
}

// A report that cannot be opened is named with the reason, and the run goes on.
TEST_F(BatchRunTest, ReportThatCannotBeOpenedIsNamedAndSkipped)
{
    const BatchResult result = Process(Request({"a.rtf", "missing.rtf", "b.rtf"}));
    const std::string problem = "cannot open report '" + m_folder.File("missing.rtf") + "': No such file or directory";
    EXPECT_EQ(ProblemTexts(result), std::vector<std::string>{problem});
    ASSERT_EQ(result.reports.size(), 3u);
    EXPECT_FALSE(result.reports[1].converted);
    EXPECT_FALSE(result.reports[1].HeldNoMeasurementData());
    EXPECT_EQ(ReportProblem(result, 1), problem);
    EXPECT_TRUE(result.reports[2].converted);
    EXPECT_TRUE(SameBytes(RecordsA(0, "/db/") + RecordsB(0, "/db/"), ReadBytes(ImportPath())));
}

// A folder given as a report cannot be read at all: it counts as not opened, is named with the
// reason, leaves the import file untouched, and the run goes on with the next report.
TEST_F(BatchRunTest, ReportThatCannotBeReadIsNamedAndSkipped)
{
    fs::create_directory(m_folder.File("folder.rtf"));
    const BatchResult alone = Process(Request({"folder.rtf"}));
    EXPECT_FALSE(fs::exists(ImportPath()));
    EXPECT_EQ(alone.problems.size(), 1u);

    const BatchResult result = Process(Request({"folder.rtf", "a.rtf"}));
    const std::string problem = "cannot open report '" + m_folder.File("folder.rtf") + "': Is a directory";
    EXPECT_EQ(ProblemTexts(result), std::vector<std::string>{problem});
    ASSERT_EQ(result.reports.size(), 2u);
    EXPECT_FALSE(result.reports[0].converted);
    EXPECT_EQ(ReportProblem(result, 0), problem);
    EXPECT_TRUE(result.reports[1].converted);
    EXPECT_TRUE(SameBytes(RecordsA(0, "/db/"), ReadBytes(ImportPath())));
}

// A missing folder, or a file where the folder should be: every report would fail the same way,
// so the run is refused before the first report, and nothing is left behind.
TEST_F(BatchRunTest, FolderThatCannotTakeTheNewFileStopsTheRun)
{
    WriteBytes(m_folder.File("plain-file"), "x");
    const std::pair<std::string, std::string> cases[] = {
        {m_folder.File("missing-folder"), "No such file or directory"},
        {m_folder.File("plain-file"), FileAsFolderReason()},
    };
    for (const auto& [reportFolder, reason] : cases)
    {
        SCOPED_TRACE(reportFolder);
        m_progress.clear();
        BatchRequest request = Request({"missing.rtf", "a.rtf", "b.rtf"});
        request.reportFolder = reportFolder;

        const BatchResult result = Process(request);
        EXPECT_EQ(ProblemTexts(result),
                  std::vector<std::string>{"cannot create a file in report folder '" + reportFolder + kPathSeparator +
                                           "': " + reason + "; nothing was changed"});
        EXPECT_FALSE(result.importWritten);
        EXPECT_TRUE(result.reports.empty());
        EXPECT_TRUE(m_progress.empty());
    }
}

// The import file's name swapped for a link, or a folder put there, between two reports: the
// new file does not replace it (a link's target would stay as it is while the message said the
// file was replaced), the run says so, and removes its temporary file.
TEST_F(BatchRunTest, ImportNameThatIsNoLongerAFileIsNotReplaced)
{
    WriteBytes(m_folder.File("target"), "KEEP");
    const bool links = kPathSeparator != '\\'; // symbolic links need a privilege on Windows
    for (const bool link : {false, true})
    {
        if (link && !links)
            continue;
        SCOPED_TRACE(link ? "link" : "folder");
        const BatchResult result = Process(Request({"a.rtf", "b.rtf"}), [&](std::size_t done) {
            if (done != 1)
                return;
            if (link)
                fs::create_symlink(m_folder.File("target"), ImportPath());
            else
            {
                fs::create_directory(ImportPath());
                WriteBytes(ImportPath() + "/keep.txt", "x");
            }
        });
        EXPECT_EQ(ProblemTexts(result), std::vector<std::string>{"cannot replace '" + ImportPath() +
                                                                 "': it is not a regular file but a link, folder "
                                                                 "or device"});
        EXPECT_FALSE(result.importWritten);
        EXPECT_EQ(result.dim2Records, 0);
        EXPECT_EQ(ComposeSummary(result).outcome->Words(), "nothing was changed; QASTOR11.TMP is as it was");
        EXPECT_EQ(FolderNames(m_folder.Folder()),
                  (std::vector<std::string>{"QASTOR11.TMP", "a.rtf", "b.rtf", "target"}));
        EXPECT_EQ(ReadBytes(m_folder.File("target")), "KEEP");
        fs::remove_all(ImportPath());
    }
}
} // namespace

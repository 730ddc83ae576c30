// Windows paths as users type or choose them, through the command-line converter: each run
// must put the import file into the folder the path names, whatever the form of the path.
// Drive folders with and without the trailing backslash, a drive's root, a UNC share, forward
// slashes, names in the ANSI code page (cp1252) and names with blanks.
#include "convert/ReportConverter.h"

#include "tests/support/CaseName.h"
#include "tests/support/CliRunner.h"
#include "tests/support/ConsoleText.h"
#include "tests/support/FileBytes.h"
#include "tests/support/SameBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kDatabaseFolder = "D:\\QUALITY\\DB1\\";
const std::string kReport = "\\cf1 PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\\par\r\n"
                            "DIM D1= A B C F1 X\r\nAX MEAS\r\nX 1 2 3 4\r\n\r\n";
const std::string kCp1252Name = "Ma\xDF-Pr\xFC"
                                "fung"; // "Maß-Prüfung" in the ANSI code page

/// The import file one clean run of kReport gives.
std::string ExpectedImport()
{
    CReportConverter converter(ConvertOptions{kDatabaseFolder, NamingChoice::FeatureName});
    std::string import;
    converter.ConvertBytes(kReport, import);
    return import;
}

std::string ForwardSlashes(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

struct PathCase
{
    const char* name;
    std::string report;       ///< written before the run
    std::string reportFolder; ///< given with --report-folder; empty gives none
    std::string import;       ///< where the import file must be afterwards
};

/// The rows, on folders below `base` (a scratch folder on drive C:) and below `share` (a
/// folder of its own on the UNC share, empty when there is no share to use).
std::vector<PathCase> Cases(const std::string& base, const std::string& share, const std::string& rootName)
{
    const std::string reports = base + "\\reports";
    std::vector<PathCase> cases = {
        {"folder of the first report", reports + "\\a.rtf", "", reports + "\\QASTOR11.TMP"},
        {"drive folder with trailing backslash", reports + "\\a.rtf", reports + "\\", reports + "\\QASTOR11.TMP"},
        {"drive folder without trailing backslash", reports + "\\a.rtf", reports, reports + "\\QASTOR11.TMP"},
        {"forward slashes", reports + "\\a.rtf", ForwardSlashes(reports), reports + "\\QASTOR11.TMP"},
        {"forward slashes with trailing slash", ForwardSlashes(reports + "\\a.rtf"), ForwardSlashes(reports + "\\"),
         reports + "\\QASTOR11.TMP"},
        {"forward slashes in the report only", ForwardSlashes(reports + "\\a.rtf"), "", reports + "\\QASTOR11.TMP"},
        {"cp1252 report name", reports + "\\" + kCp1252Name + ".rtf", "", reports + "\\QASTOR11.TMP"},
        {"cp1252 folder name", base + "\\" + kCp1252Name + "\\a.rtf", "", base + "\\" + kCp1252Name + "\\QASTOR11.TMP"},
        {"blanks in folder and name", base + "\\my reports\\a b.rtf", "", base + "\\my reports\\QASTOR11.TMP"},
        {"blanks in the report folder given", base + "\\my reports\\a b.rtf", base + "\\my reports\\",
         base + "\\my reports\\QASTOR11.TMP"},
        {"drive root", "C:\\" + rootName, "", "C:\\QASTOR11.TMP"},
        {"drive root given", "C:\\" + rootName, "C:\\", "C:\\QASTOR11.TMP"},
    };
    if (!share.empty())
    {
        cases.push_back({"UNC share", share + "\\reports\\a.rtf", "", share + "\\reports\\QASTOR11.TMP"});
        cases.push_back({"UNC share given without trailing backslash", share + "\\reports\\a.rtf", share + "\\reports",
                         share + "\\reports\\QASTOR11.TMP"});
    }
    return cases;
}

/// A folder of the test's own on \\server\share, which the test fixture links to a folder of
/// the build under wine; removed at the end. Empty when there is no such share.
class CShareFolder
{
public:
    CShareFolder()
    {
        std::error_code error;
        if (!fs::is_directory("\\\\server\\share\\", error))
            return;
        std::random_device seed;
        m_strPath = "\\\\server\\share\\rtf-test-" + std::to_string(seed());
        if (!fs::create_directories(m_strPath + "\\reports", error))
            m_strPath.clear();
    }
    ~CShareFolder()
    {
        std::error_code ignored;
        if (!m_strPath.empty())
            fs::remove_all(m_strPath, ignored);
    }
    CShareFolder(const CShareFolder&) = delete;
    CShareFolder& operator=(const CShareFolder&) = delete;

    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
};

TEST(CliWindowsPathsTest, ImportFileLandsInTheFolderThePathNames)
{
    const CScratchFolder scratch;
    const CShareFolder share;
    if (share.Path().empty())
        std::cout << "note: no \\\\server\\share here; the UNC rows are left out\n";
    const std::string rootName = "rtf-test-" + std::to_string(std::random_device()()) + ".rtf";
    const bool rootTaken = fs::exists("C:\\QASTOR11.TMP");
    const std::string expected = ExpectedImport();

    for (const PathCase& c : Cases(scratch.Path(), share.Path(), rootName))
    {
        SCOPED_TRACE(CaseName(c.name) + ": report " + c.report);
        if (c.import == "C:\\QASTOR11.TMP" && rootTaken)
        {
            std::cout << "note: C:\\QASTOR11.TMP exists and is kept; row '" << c.name << "' left out\n";
            continue;
        }
        fs::create_directories(fs::path(c.report).parent_path());
        WriteBytes(c.report, kReport);
        std::vector<std::string> args = {"--database-folder", kDatabaseFolder};
        if (!c.reportFolder.empty())
            args.insert(args.end(), {"--report-folder", c.reportFolder});
        args.push_back(c.report);

        // The run log the row's run begins beside the import file goes with it, so that rows
        // that share a folder each convert their report for the first time.
        const std::string log = (fs::path(c.import).parent_path() / "RTF2Qastor11-runs.jsonl").string();
        const bool logThere = fs::exists(log);
        const CliRunResult run = RunCli(RTF_BATCH_EXE, args, scratch.Path());
        ASSERT_TRUE(run.bStarted) << run.startProblem;
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Clean, or with the one warning a machine without that database folder gives.
        EXPECT_TRUE(run.out.rfind("Process Complete!\r\n", 0) == 0 ||
                    run.out.rfind("Converted with 1 warning\r\n", 0) == 0)
            << run.out;
        if (!run.err.empty())
        {
            EXPECT_EQ(run.err, ConsoleText("rtf2qastor11-batch: warning: database folder '" +
                                           std::string(kDatabaseFolder) + "' not found here\n"));
        }
        EXPECT_TRUE(SameBytes(expected, ReadBytes(c.import)));

        std::error_code ignored;
        fs::remove(c.import, ignored);
        fs::remove(c.report, ignored);
        if (!logThere)
            fs::remove(log, ignored);
    }
}
// "C:" without a folder is drive C:'s current folder, as Windows means it: as the report folder,
// and as the folder of a report "C:name.rtf"; never the drive's root.
TEST(CliWindowsPathsTest, DriveWithoutFolderIsItsCurrentFolder)
{
    const CScratchFolder scratch;
    ASSERT_EQ(scratch.Path().rfind("C:\\", 0), 0u) << "the scratch folder is not on drive C:";
    fs::create_directories(scratch.Path() + "\\work");
    const std::string work = scratch.Path() + "\\work";
    WriteBytes(work + "\\drive-relative.rtf", kReport);
    CliRunOptions options;
    options.workingFolder = work;
    const std::string expected = ExpectedImport();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--database-folder", kDatabaseFolder, "C:drive-relative.rtf"},
          std::vector<std::string>{"--database-folder", kDatabaseFolder, "--report-folder",
                                   "C:", work + "\\drive-relative.rtf"}})
    {
        SCOPED_TRACE(args.back());
        const CliRunResult run = RunCli(RTF_BATCH_EXE, args, scratch.Path(), options);
        ASSERT_TRUE(run.bStarted) << run.startProblem;
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find(work + "\\QASTOR11.TMP"), std::string::npos) << run.out;
        EXPECT_TRUE(SameBytes(expected, ReadBytes(work + "\\QASTOR11.TMP")));
        std::error_code ignored;
        fs::remove(work + "\\QASTOR11.TMP", ignored);
        fs::remove(work + "\\RTF2Qastor11-runs.jsonl", ignored);
    }
}
} // namespace

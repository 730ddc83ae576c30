// The Windows forms of bad input, through the batch run and through the command-line
// converter: a folder or the device NUL as a report, a report or an old import file that
// another program holds open without sharing (or, as the statistics database holds its import
// file, sharing only reading), a report folder on a drive that does not exist or in the device
// namespace, and paths longer than the 260 bytes the system's ANSI calls take. Each must give a
// problem that names the file and the system's true reason, lose nothing of the good reports,
// and leave the old import file as it was when it could not be kept as the backup. (A read-only
// old import file is no bad input any more: it takes the backup's name, see
// PreviousImportFileTest-win32.cpp.)
#include "batch/BatchProblem.h"
#include "batch/BatchRun.h"
#include "batch/ImportLocation.h"
#include "tools/ReportGenerator.h"

#include "tests/support/CaseName.h"
#include "tests/support/CliRunner.h"
#include "tests/support/FileBytes.h"
#include "tests/support/SameBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include <windows.h>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kDatabaseFolder = "D:\\QUALITY\\DB1\\";
constexpr const char* kOldRecords = "OLD RECORDS\r\n";

std::string GoodReport(std::uint64_t seed)
{
    return GenerateReport(seed, 12);
}

/// Where a run into the report folder puts its import file.
std::string ImportPathIn(const std::string& reportFolder)
{
    BatchRequest request;
    request.reportFolder = reportFolder;
    return std::get<ImportLocation>(ResolveImportLocation(request)).importPath;
}

/// The words of a problem whose file another program holds open without sharing it.
constexpr const char* kHeldOpen = "another program has it open";

/// Another program that holds a file open for the life of the object, with share mode 0 or
/// (`bShareReading`) sharing only reading, as the statistics database holds its import file.
class CFileHolder
{
public:
    explicit CFileHolder(const std::string& path, bool bShareReading = false)
    {
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE childIn = nullptr;
        HANDLE childOut = nullptr;
        if (!CreatePipe(&childIn, &m_hInput, &inherit, 0) || !CreatePipe(&m_hOutput, &childOut, &inherit, 0))
            return;
        // Only the child's ends are inherited, so that closing ours ends its input.
        SetHandleInformation(m_hInput, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(m_hOutput, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childIn;
        startup.hStdOutput = childOut;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        std::string commandLine = "\"" RTF_HOLD_FILE_HELPER "\" \"" + path + "\"" + (bShareReading ? " read" : "");
        PROCESS_INFORMATION process{};
        const BOOL started = CreateProcessA(RTF_HOLD_FILE_HELPER, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                            nullptr, nullptr, &startup, &process);
        CloseHandle(childIn);
        CloseHandle(childOut);
        if (!started)
            return;
        CloseHandle(process.hThread);
        m_hProcess = process.hProcess;
        std::string said;
        char received = 0;
        DWORD count = 0;
        while (said.find('\n') == std::string::npos && ReadFile(m_hOutput, &received, 1, &count, nullptr) && count > 0)
            said += received;
        m_bHeld = said.rfind("held", 0) == 0; // its standard output is in text mode: CR LF
        m_strSaid = said;
    }
    ~CFileHolder()
    {
        if (m_hInput != nullptr)
            CloseHandle(m_hInput);
        if (m_hProcess != nullptr)
        {
            if (WaitForSingleObject(m_hProcess, 10000) != WAIT_OBJECT_0)
                TerminateProcess(m_hProcess, 1);
            CloseHandle(m_hProcess);
        }
        if (m_hOutput != nullptr)
            CloseHandle(m_hOutput);
    }
    CFileHolder(const CFileHolder&) = delete;
    CFileHolder& operator=(const CFileHolder&) = delete;

    bool Held() const { return m_bHeld; }
    /// What the helper said, for a failure message.
    const std::string& Said() const { return m_strSaid; }

private:
    HANDLE m_hInput = nullptr;
    HANDLE m_hOutput = nullptr;
    HANDLE m_hProcess = nullptr;
    bool m_bHeld = false;
    std::string m_strSaid;
};

/// A drive letter that names no drive, or 0 when every letter is taken.
char FreeDriveLetter()
{
    const DWORD drives = GetLogicalDrives();
    for (char letter = 'Q'; letter <= 'Y'; ++letter)
        if ((drives & (1U << (letter - 'A'))) == 0)
            return letter;
    return 0;
}

enum class WindowsBad
{
    ReportIsAFolder,
    ReportIsTheNulDevice,
    ReportHeldWithoutSharing,
    OldImportHeldWithoutSharing,
    OldImportHeldByTheDatabase,
    ReportFolderOnAMissingDrive,
};

const char* Name(WindowsBad kind)
{
    switch (kind)
    {
    case WindowsBad::ReportIsAFolder:
        return "ReportIsAFolder";
    case WindowsBad::ReportIsTheNulDevice:
        return "ReportIsTheNulDevice";
    case WindowsBad::ReportHeldWithoutSharing:
        return "ReportHeldWithoutSharing";
    case WindowsBad::OldImportHeldWithoutSharing:
        return "OldImportHeldWithoutSharing";
    case WindowsBad::OldImportHeldByTheDatabase:
        return "OldImportHeldByTheDatabase";
    case WindowsBad::ReportFolderOnAMissingDrive:
        return "ReportFolderOnAMissingDrive";
    }
    return "Unknown";
}

void PrintTo(WindowsBad kind, std::ostream* os)
{
    *os << Name(kind);
}

/// One run's set-up: the request, the words its problem must hold, and what must be on disk.
struct Scene
{
    std::vector<std::string> reports;
    std::string reportFolder;
    std::string problemPath;    ///< the path the problem must name
    std::string reason;         ///< the words of the system's reason in the problem
    bool goodReportsConverted;  ///< the import file holds both good reports' records
    bool oldImportKept;         ///< the old import file is still there, unchanged
    std::string cliReason = {}; ///< the command line's words, where they differ from the run's
    std::string held = {};      ///< the file another program holds open during the runs
    bool heldSharingReading = false;
};

class WindowsBadInputTest : public ::testing::TestWithParam<WindowsBad>
{
protected:
    void SetUp() override
    {
        m_strGood1 = m_folder.File("good1.rtf");
        m_strGood2 = m_folder.File("good2.rtf");
        WriteBytes(m_strGood1, GoodReport(1));
        WriteBytes(m_strGood2, GoodReport(2));
        m_strImport = m_folder.File("QASTOR11.TMP");
    }

    /// The import file the two good reports give on their own.
    std::string CleanImport()
    {
        const CScratchFolder clean;
        BatchRequest request;
        request.reportPaths = {m_strGood1, m_strGood2};
        request.reportFolder = clean.Folder();
        request.databaseFolder = kDatabaseFolder;
        const BatchResult result = ProcessReports(request);
        EXPECT_TRUE(result.Succeeded());
        return ReadBytes(clean.File("QASTOR11.TMP"));
    }

    /// Makes the bad input of `kind` and says what the runs must give.
    Scene Make(WindowsBad kind)
    {
        Scene scene{{m_strGood1, m_strGood2}, m_folder.Folder(), m_strImport, "", true, false};
        switch (kind)
        {
        case WindowsBad::ReportIsAFolder:
            fs::create_directory(m_folder.File("folder.rtf"));
            scene.reports.insert(scene.reports.begin() + 1, m_folder.File("folder.rtf"));
            scene.problemPath = m_folder.File("folder.rtf");
            scene.reason = "Is a directory";
            // On the command line a folder stands for its reports, and this one holds none.
            scene.cliReason = "it holds no file RTF (*.RTF)";
            break;
        case WindowsBad::ReportIsTheNulDevice:
            scene.reports.insert(scene.reports.begin() + 1, "NUL");
            scene.problemPath = "'NUL'";
            scene.reason = "not a regular file";
            break;
        case WindowsBad::ReportHeldWithoutSharing:
            WriteBytes(m_folder.File("held.rtf"), GoodReport(3));
            scene.reports.insert(scene.reports.begin() + 1, m_folder.File("held.rtf"));
            scene.problemPath = "cannot open report '" + m_folder.File("held.rtf") + "': " + kHeldOpen;
            scene.reason = kHeldOpen;
            scene.held = m_folder.File("held.rtf");
            break;
        case WindowsBad::OldImportHeldWithoutSharing:
        case WindowsBad::OldImportHeldByTheDatabase:
            WriteBytes(m_strImport, kOldRecords);
            // Nothing can take the held file's name, and the problem names the other's hold.
            scene.reason = kHeldOpen;
            scene.goodReportsConverted = false;
            scene.oldImportKept = true;
            scene.held = m_strImport;
            scene.heldSharingReading = kind == WindowsBad::OldImportHeldByTheDatabase;
            break;
        case WindowsBad::ReportFolderOnAMissingDrive:
            scene.reportFolder = std::string(1, FreeDriveLetter()) + ":\\reports\\";
            scene.problemPath = scene.reportFolder;
            scene.reason = "No such file or directory";
            scene.goodReportsConverted = false;
            break;
        }
        return scene;
    }

    /// Checks the problem texts and what is on disk after a run.
    void ExpectOutcome(const Scene& scene, const std::string& problems, const std::string& cleanImport)
    {
        EXPECT_NE(problems.find(scene.problemPath), std::string::npos) << problems;
        EXPECT_NE(problems.find(scene.reason), std::string::npos)
            << "expected the reason '" << scene.reason << "' in: " << problems;
        if (scene.oldImportKept)
            EXPECT_TRUE(Exists(ImportPathIn(scene.reportFolder))); // its content is checked once free
        else if (scene.goodReportsConverted)
            EXPECT_TRUE(SameBytes(cleanImport, ReadBytesIfAny(ImportPathIn(scene.reportFolder)).value_or("<missing>")));
        else
            EXPECT_FALSE(Exists(ImportPathIn(scene.reportFolder))) << "an import file was written";
        // Nothing of the run is left in the report folder but the import file and the run log.
        for (const auto& entry : fs::directory_iterator(m_folder.Path()))
        {
            const std::string name = entry.path().filename().string();
            // A held import file may keep the backup's name as its second name (the same file).
            const bool secondName = scene.oldImportKept && name == "QASTOR11.TMP.previous";
            EXPECT_TRUE(name.ends_with(".rtf") || name == "QASTOR11.TMP" || name == "RTF2Qastor11-runs.jsonl" ||
                        name.starts_with("cli.") || entry.is_directory() || secondName)
                << "left behind: " << name;
        }
    }

    /// Undoes what a run may not touch, so that the next run of the case starts the same.
    void Reset(WindowsBad kind)
    {
        if (kind == WindowsBad::OldImportHeldWithoutSharing || kind == WindowsBad::OldImportHeldByTheDatabase)
            return; // the old file is still there and unchanged, or the test has failed
        std::error_code ignored;
        fs::remove(m_strImport, ignored);
    }

    CScratchFolder m_folder;
    std::string m_strGood1;
    std::string m_strGood2;
    std::string m_strImport;
};

TEST_P(WindowsBadInputTest, ProblemNamesTheFileAndTheSystemsReason)
{
    const WindowsBad kind = GetParam();
    if (kind == WindowsBad::ReportFolderOnAMissingDrive && FreeDriveLetter() == 0)
        GTEST_SKIP() << "every drive letter from Q: to Y: names a drive here";
    const std::string cleanImport = CleanImport();
    const Scene scene = Make(kind);
    std::optional<CFileHolder> holder;
    if (!scene.held.empty())
    {
        holder.emplace(scene.held, scene.heldSharingReading);
        ASSERT_TRUE(holder->Held()) << "the helper could not hold " << scene.held << ": " << holder->Said();
    }

    {
        SCOPED_TRACE("batch run");
        BatchRequest request;
        request.reportPaths = scene.reports;
        request.reportFolder = scene.reportFolder;
        request.databaseFolder = kDatabaseFolder;
        const BatchResult result = ProcessReports(request);
        EXPECT_FALSE(result.Succeeded());
        std::string problems;
        for (const BatchProblem& problem : result.problems)
            problems += BatchProblemText(problem) + "\n";
        ExpectOutcome(scene, problems, cleanImport);
    }
    Reset(kind);
    {
        SCOPED_TRACE("command-line converter");
        std::vector<std::string> args = {"--database-folder", kDatabaseFolder, "--report-folder", scene.reportFolder};
        args.insert(args.end(), scene.reports.begin(), scene.reports.end());
        const CliRunResult run = RunCli(RTF_BATCH_CLI, args, m_folder.Path());
        ASSERT_TRUE(run.bStarted) << run.startProblem;
        ASSERT_FALSE(run.bHung);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(run.out.find("Process Complete!"), std::string::npos) << run.out;
        Scene cliScene = scene;
        if (!scene.cliReason.empty())
            cliScene.reason = scene.cliReason;
        ExpectOutcome(cliScene, run.err, cleanImport);
    }
    holder.reset();
    if (scene.oldImportKept)
    {
        EXPECT_EQ(ReadBytesIfAny(m_strImport).value_or("<missing>"), kOldRecords);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WindowsBadInputTest,
                         ::testing::Values(WindowsBad::ReportIsAFolder, WindowsBad::ReportIsTheNulDevice,
                                           WindowsBad::ReportHeldWithoutSharing,
                                           WindowsBad::OldImportHeldWithoutSharing,
                                           WindowsBad::OldImportHeldByTheDatabase,
                                           WindowsBad::ReportFolderOnAMissingDrive),
                         [](const ::testing::TestParamInfo<WindowsBad>& param) { return Name(param.param); });
// A report deeper than 260 bytes: the files are opened by their wide names, which have no such
// limit where the system lets them go further (wine does; Windows with long paths enabled).
TEST(WindowsLongPathTest, ReportDeeperThan260BytesConverts)
{
    const CScratchFolder folder;
    std::string deep = folder.Path();
    while (deep.size() < 260)
        deep += "\\" + std::string(40, 'd');
    std::error_code error;
    fs::create_directories(deep, error);
    ASSERT_FALSE(error) << error.message();
    const std::string report = deep + "\\good.rtf";
    WriteBytes(report, GoodReport(1));

    BatchRequest request;
    request.reportPaths = {report};
    request.reportFolder = folder.Folder();
    const BatchResult result = ProcessReports(request);
    if (!result.Succeeded() &&
        result.problems.front().error == std::error_code(ERROR_FILENAME_EXCED_RANGE, std::system_category()))
        GTEST_SKIP() << "this system keeps paths within 260 bytes";
    EXPECT_TRUE(result.Succeeded()) << BatchProblemText(result.problems.front());
    EXPECT_EQ(result.reportsConverted, 1u);
}

/// The names in a folder, sorted; listed by the system's wide calls in the long form, so that a
/// folder deeper than 260 bytes lists too.
std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    const std::wstring pattern = L"\\\\?\\" + fs::path(folder).wstring() + L"\\*";
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return {"<not listed>"};
    do
    {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(fs::path(name).string());
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// Reports and a report folder, with the import file, its backup, the lock and the run log in it,
// deeper than 260 bytes and in the long form "\\?\C:\...": the names go whole to the wide calls.
// A run of the batch and one of the command-line program into the same folder: the second puts
// its import file in place and keeps the first as the backup.
TEST(WindowsLongPathTest, ReportsAndFolderAtLongPathsConvert)
{
    struct LongPathCase
    {
        const char* name;
        bool deep;     ///< the folder is deeper than 260 bytes
        bool longForm; ///< every path is given as "\\?\" and the full path
    };
    for (const LongPathCase c :
         {LongPathCase{"deeper than 260 bytes", true, false}, LongPathCase{"in the long form", false, true},
          LongPathCase{"deeper than 260 bytes in the long form", true, true}})
    {
        SCOPED_TRACE(c.name);
        const CScratchFolder scratch;
        std::string folder = scratch.Path();
        while (c.deep && folder.size() < 300)
            folder += "\\" + std::string(40, 'd');
        std::error_code error;
        fs::create_directories(folder, error);
        ASSERT_FALSE(error) << error.message();
        WriteBytes(folder + "\\good1.rtf", GoodReport(1));
        WriteBytes(folder + "\\good2.rtf", GoodReport(2));
        const std::string given = c.longForm ? "\\\\?\\" + folder : folder;
        const std::vector<std::string> reports = {given + "\\good1.rtf", given + "\\good2.rtf"};

        BatchRequest request;
        request.reportPaths = reports;
        request.reportFolder = given;
        request.databaseFolder = kDatabaseFolder;
        const BatchResult result = ProcessReports(request);
        if (!result.Succeeded() && !c.longForm &&
            result.problems.front().error == std::error_code(ERROR_FILENAME_EXCED_RANGE, std::system_category()))
            GTEST_SKIP() << "this system keeps paths within 260 bytes";
        ASSERT_TRUE(result.Succeeded()) << BatchProblemText(result.problems.front());
        EXPECT_EQ(result.reportsConverted, 2u);
        const std::string first = ReadBytes(folder + "\\QASTOR11.TMP");
        EXPECT_NE(first.find("DIM2: "), std::string::npos);

        std::vector<std::string> args = {"--allow-repeat", "--database-folder", kDatabaseFolder, "--report-folder",
                                         given};
        args.insert(args.end(), reports.begin(), reports.end());
        const CScratchFolder elsewhere; // for the runner's own output files
        const CliRunResult run = RunCli(RTF_BATCH_CLI, args, elsewhere.Path());
        ASSERT_TRUE(run.bStarted) << run.startProblem;
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(SameBytes(first, ReadBytesIfAny(folder + "\\QASTOR11.TMP").value_or("<missing>")));
        EXPECT_TRUE(SameBytes(first, ReadBytesIfAny(folder + "\\QASTOR11.TMP.previous").value_or("<missing>")));
        EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"QASTOR11.TMP", "QASTOR11.TMP.previous",
                                                             "RTF2Qastor11-runs.jsonl", "good1.rtf", "good2.rtf"}));
    }
}

// A report folder in the device namespace is refused before anything in it is opened, by the
// batch run and by the command line (as a mistake in the command): "\\.\C:\..." leads to the
// very folder on the disk, and nothing of a run appears there.
TEST(WindowsDeviceFolderTest, DeviceNamespaceFolderIsRefusedAndNothingIsWritten)
{
    const CScratchFolder scratch;
    WriteBytes(scratch.File("good.rtf"), GoodReport(1));
    for (const std::string& prefix : {std::string("\\\\.\\"), std::string("\\??\\")})
    {
        const std::string folder = prefix + scratch.Folder();
        SCOPED_TRACE(folder);
        BatchRequest request;
        request.reportPaths = {scratch.File("good.rtf")};
        request.reportFolder = folder;
        const BatchResult result = ProcessReports(request);
        ASSERT_EQ(result.problems.size(), 1u);
        EXPECT_EQ(result.problems[0].kind, BatchProblem::Kind::ReportFolderIsDevice);

        const CliRunResult run =
            RunCli(RTF_BATCH_CLI, {"--report-folder", folder, scratch.File("good.rtf")}, scratch.Path());
        ASSERT_TRUE(run.bStarted) << run.startProblem;
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find("it lies in the system's device namespace"), std::string::npos) << run.err;
        EXPECT_EQ(NamesIn(scratch.Path()), (std::vector<std::string>{"cli.err", "cli.out", "good.rtf"}));
    }
}
} // namespace

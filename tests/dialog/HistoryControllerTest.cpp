// The history window's behaviour as both front ends have it: "Put back..." only for a run
// whose replaced file the folder still holds, a question first whose Cancel changes nothing,
// the put-back off the window's thread, and after it a folder exactly as the command line's
// --restore leaves it, with the history read anew.
#include "dialog/HistoryController.h"

#include "batch/BatchRun.h"
#include "cli/BatchCli.h"
#include "runlog/RunLogEntry.h"
#include "runlog/RunLogPlacing.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Gate.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

class CFakeHistoryView final : public IHistoryView
{
public:
    std::vector<std::optional<std::size_t>> tables; ///< the run selected, each time the table was shown
    std::vector<std::pair<bool, bool>> putBack;     ///< enabled, busy
    std::vector<DialogQuestion> asked;
    std::deque<bool> answers; ///< the answers to the questions, in turn; none declines
    std::vector<DialogMessage> presented;
    std::shared_ptr<CGate> ended = std::make_shared<CGate>();

    void ShowTable(std::optional<std::size_t> selected) override { tables.push_back(selected); }
    void ShowPutBack(bool enabled, bool busy) override { putBack.emplace_back(enabled, busy); }
    bool Ask(const DialogQuestion& question) override
    {
        asked.push_back(question);
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Present(const DialogMessage& message) override { presented.push_back(message); }
    std::function<void()> PutBackHandOff() override
    {
        return [gate = ended] { gate->Open(); };
    }
};

/// Every file of the folder by name, with its bytes; the run log apart, which names its runs'
/// times and program.
std::map<std::string, std::string> FilesOf(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    {
        const std::string name = entry.path().filename().string();
        files[name] = name == std::string(kRunLogFileName) ? std::string() : ReadBytes(entry.path().string());
    }
    return files;
}

/// The last line of the folder's run log.
std::string LastLogLine(const std::string& folder)
{
    std::string log = ReadBytes(folder + std::string(kRunLogFileName));
    log.pop_back();
    return log.substr(log.rfind('\n') + 1);
}

/// A folder with a waiting import file that two runs of the report replaced, so that it keeps
/// the first import file under a name of its time and the first run's under .previous.
void TwoRunsInto(const CScratchFolder& folder)
{
    WriteBytes(folder.File("QASTOR11.TMP"), "FROM BEFORE");
    fs::copy_file(fs::path(RTF_EXAMPLES_DIR) / "HSG-220.rtf", folder.File("HSG-220.rtf"));
    BatchRequest request;
    request.reportPaths = {folder.File("HSG-220.rtf")};
    request.reportFolder = folder.Folder();
    request.allowRepeat = true;
    for (int run = 0; run < 2; ++run)
        ASSERT_TRUE(ProcessReports(request).importWritten);
}

/// A copy of the folder whose files have the same times, which the kept files' names take.
void CopyFolder(const CScratchFolder& from, const CScratchFolder& to)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(from.Path()))
    {
        const fs::path copy = fs::path(to.Path()) / entry.path().filename();
        fs::copy_file(entry.path(), copy);
        fs::last_write_time(copy, fs::last_write_time(entry.path()));
    }
}

/// The run of the table that replaced the import file kept as `name`.
std::optional<std::size_t> RunThatReplaced(const CHistoryTable& table, const std::string& name)
{
    for (std::size_t run = 0; run < table.RunCount(); ++run)
        if (table.Change(run).keptName == name)
            return run;
    return std::nullopt;
}

TEST(HistoryControllerTest, PutBackLeavesTheFolderAsRestoreDoes)
{
    const CScratchFolder byDialog;
    TwoRunsInto(byDialog);
    const CScratchFolder byCli;
    CopyFolder(byDialog, byCli);
    std::string kept;
    for (const auto& [name, bytes] : FilesOf(byDialog.Path()))
        if (bytes == "FROM BEFORE")
            kept = name;
    ASSERT_NE(kept, "QASTOR11.TMP.previous");
    ASSERT_FALSE(kept.empty());

    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunBatchCli({"--restore", byCli.File(kept)}, out, err), 0) << err.str();

    CFakeHistoryView view;
    CHistoryController history(view, byDialog.Folder());
    history.Open();
    EXPECT_EQ(view.tables.back(), std::optional<std::size_t>(0));
    EXPECT_EQ(view.putBack.back(), std::make_pair(true, false)) << "the newest run's replaced file is there";
    const std::optional<std::size_t> run = RunThatReplaced(history.Table(), kept);
    ASSERT_TRUE(run);
    EXPECT_EQ(history.Table().RunCell(*run, 6), "an import file from before the history, kept as " + kept);
    history.OnRunSelected(run);
    view.answers = {true};
    ASSERT_TRUE(history.OnPutBack());
    EXPECT_EQ(view.putBack.back(), std::make_pair(false, true));
    view.ended->Wait();
    history.OnPutBackEnded();

    ASSERT_EQ(view.asked.size(), 1u);
    EXPECT_EQ(view.asked[0].text, "Put back " + kept +
                                      "?\nQASTOR11.TMP will hold the import file from before the history again; "
                                      "the file it holds now is kept as QASTOR11.TMP.previous.");
    EXPECT_EQ(view.asked[0].confirm, "&Put back");
    // The same names and bytes, and the same account of the kept files in the log.
    EXPECT_EQ(FilesOf(byDialog.Path()), FilesOf(byCli.Path()));
    EXPECT_EQ(ReadBytes(byDialog.File("QASTOR11.TMP")), "FROM BEFORE");
    EXPECT_EQ(KeepingOfLine(LastLogLine(byDialog.Folder())), KeepingOfLine(LastLogLine(byCli.Folder())));
    const std::optional<RunLogEntry> logged = ParseRunLogLine(LastLogLine(byDialog.Folder()));
    ASSERT_TRUE(logged);
    EXPECT_EQ(logged->outcome, "restored");
    EXPECT_EQ(logged->program, "RTF2Qastor11");

    // The history anew, its newest run the put-back; and its message.
    EXPECT_EQ(view.tables.back(), std::optional<std::size_t>(0));
    EXPECT_EQ(history.Table().RunCell(0, 5), "restored: put back " + kept);
    EXPECT_EQ(history.Table().RunCell(0, 6).rfind("the import file of ", 0), 0u);
    ASSERT_EQ(view.presented.size(), 1u);
    const DialogMessage& told = view.presented[0];
    EXPECT_EQ(told.icon, MessageIcon::Information);
    EXPECT_EQ(told.details.empty() ? told.text : told.details,
              byDialog.File("QASTOR11.TMP") + " now holds the bytes of '" + byDialog.File(kept) +
                  "'; the import file it replaced is kept as QASTOR11.TMP.previous");
}

TEST(HistoryControllerTest, NothingChangesWithoutAKeptFileAndAYes)
{
    const struct
    {
        const char* what;
        bool removeFirst; ///< the kept file goes before the window opens
        bool removeLater; ///< the kept file goes after the window opened
        bool oldest;      ///< the folder's first run, which replaced no file
        bool answer;
        bool enabled;      ///< "Put back..." for the run
        std::size_t asked; ///< questions asked
        std::string told;  ///< the start of the message shown; empty for none
    } cases[] = {
        {"the user declines", false, false, false, false, true, 1, ""},
        {"the first run replaced nothing", false, false, true, true, false, 0, ""},
        {"the kept file is gone", true, false, false, true, false, 0, ""},
        {"the kept file went while the window was open", false, true, false, true, true, 0,
         "QASTOR11.TMP.previous is no longer in the report folder"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CScratchFolder folder;
        fs::copy_file(fs::path(RTF_EXAMPLES_DIR) / "HSG-220.rtf", folder.File("HSG-220.rtf"));
        BatchRequest request;
        request.reportPaths = {folder.File("HSG-220.rtf")};
        request.reportFolder = folder.Folder();
        request.allowRepeat = true;
        for (int run = 0; run < 2; ++run)
            ASSERT_TRUE(ProcessReports(request).importWritten);
        if (c.removeFirst)
            fs::remove(folder.File("QASTOR11.TMP.previous"));

        CFakeHistoryView view;
        CHistoryController history(view, folder.Folder());
        history.Open();
        ASSERT_EQ(history.Table().RunCount(), 2u);
        const std::size_t run = c.oldest ? 1 : 0;
        history.OnRunSelected(run);
        EXPECT_EQ(view.putBack.back(), std::make_pair(c.enabled, false));
        if (c.removeLater)
            fs::remove(folder.File("QASTOR11.TMP.previous"));
        const std::map<std::string, std::string> before = FilesOf(folder.Path());
        const std::string log = ReadBytes(folder.File(std::string(kRunLogFileName)));
        view.answers = {c.answer};
        EXPECT_FALSE(history.OnPutBack());
        EXPECT_FALSE(history.IsBusy());
        EXPECT_EQ(view.asked.size(), c.asked);
        if (c.told.empty())
            EXPECT_TRUE(view.presented.empty());
        else
        {
            ASSERT_EQ(view.presented.size(), 1u);
            EXPECT_EQ(view.presented[0].text.rfind(c.told, 0), 0u) << view.presented[0].text;
            // The history read anew says so too.
            const std::string replaced = history.Table().RunCell(0, 6);
            EXPECT_EQ(replaced.rfind("the import file of " + history.Table().RunCell(1, 0), 0), 0u) << replaced;
            EXPECT_EQ(replaced.substr(replaced.size() - 17), "), no longer kept") << replaced;
        }
        EXPECT_EQ(FilesOf(folder.Path()), before);
        EXPECT_EQ(ReadBytes(folder.File(std::string(kRunLogFileName))), log);
    }
}

// While the put-back goes on, neither it nor "Close" can be used again; a put-back refused by
// the folder says why and that the import file is as it was.
TEST(HistoryControllerTest, OnePutBackAtATimeAndItsRefusalSaid)
{
    const CScratchFolder folder;
    fs::copy_file(fs::path(RTF_EXAMPLES_DIR) / "HSG-220.rtf", folder.File("HSG-220.rtf"));
    BatchRequest request;
    request.reportPaths = {folder.File("HSG-220.rtf")};
    request.reportFolder = folder.Folder();
    request.allowRepeat = true;
    for (int run = 0; run < 2; ++run)
        ASSERT_TRUE(ProcessReports(request).importWritten);

    CGate release;
    RestoreRequest seen;
    CFakeHistoryView view;
    CHistoryController history(view, folder.Folder(), [&](const RestoreRequest& asked) {
        seen = asked;
        release.Wait();
        RestoreResult result;
        result.importPath = folder.File("QASTOR11.TMP");
        result.previous = OldImportFile::Unchanged;
        result.problems.push_back({BatchProblem::Kind::FolderLocked,
                                   "CMM-2, process 4711, since 09:15:02",
                                   {},
                                   BatchProblem::Consequence::NothingChanged});
        return result;
    });
    history.Open();
    view.answers = {true, true};
    ASSERT_TRUE(history.OnPutBack());
    EXPECT_TRUE(history.IsBusy());
    EXPECT_FALSE(history.CanPutBack(0));
    EXPECT_FALSE(history.OnPutBack());
    history.OnRunSelected(0);
    EXPECT_EQ(view.putBack.back(), std::make_pair(false, true));
    history.OnPutBackEnded(); // a hand-off that comes before the put-back ended does nothing
    EXPECT_TRUE(view.presented.empty());

    release.Open();
    view.ended->Wait();
    history.OnPutBackEnded();
    EXPECT_FALSE(history.IsBusy());
    EXPECT_EQ(seen.keptPath, folder.File("QASTOR11.TMP.previous"));
    EXPECT_EQ(seen.program, "RTF2Qastor11");
    EXPECT_EQ(view.putBack.back(), std::make_pair(true, false));
    ASSERT_EQ(view.presented.size(), 1u);
    EXPECT_EQ(view.presented[0].icon, MessageIcon::Warning);
    const DialogMessage& told = view.presented[0];
    EXPECT_EQ(told.text.rfind("The kept file was not put back.\n", 0), 0u) << told.text;
    const std::string& whole = told.details.empty() ? told.text : told.details;
    EXPECT_NE(whole.find("CMM-2, process 4711, since 09:15:02"), std::string::npos) << whole;
    EXPECT_NE(whole.find("\nThe import file " + folder.File("QASTOR11.TMP") + " is as it was"), std::string::npos)
        << whole;
}
} // namespace

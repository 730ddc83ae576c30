// The main dialog's commands as both front ends run them, against a fake front end that
// records each call it gets, in order: what a command takes from the controls before it asks
// anything, what it shows afterwards, what the user is told when a file dialog gives no
// choice, and that the list and its commands wait while a run goes on. The rules of the state
// itself (folders, removing, appending) are ConverterStateTest's and ReportListTest's.
#include "dialog/ConverterCommands.h"
#include "dialog/ReadingSettings.h"

#include "dialog/ControlTexts.h"
#include "dialog/HelpText.h"
#include "dialog/PickerMessage.h"
#include "dialog/PreviewModel.h"
#include "dialog/RunMessage.h"
#include "platform/PathSeparator.h"
#include "tests/dialog/HeldRun.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Gate.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::string P(std::string path)
{
    std::replace(path.begin(), path.end(), '/', kPathSeparator);
    return path;
}

using Calls = std::vector<std::string>;

/// A front end without a toolkit: the edit fields and the list's selection are plain members,
/// file dialogs answer from queues (Cancel when empty), and every call is written to `calls`.
class CFakeFrontEnd final : public IConverterView
{
public:
    explicit CFakeFrontEnd(CConverterState& state) : m_state(state) {}

    std::string editPath;     ///< what edit 1002 holds
    std::string databasePath; ///< what edit 1005 holds
    std::vector<std::string> listShown;
    std::vector<std::size_t> selected;
    std::deque<PickerAnswer> reportAnswers;
    std::deque<PickerAnswer> databaseAnswers;
    std::vector<DialogMessage> presented;
    ReadingSettings readingShown;                 ///< what "Reading..." showed
    std::optional<ReadingSettings> readingAnswer; ///< OK with these checks; nothing: Cancel
    Calls calls;

    /// Waits for the worker's end of the run and hands it over, as the dialog's thread would.
    void DeliverEnd(CRunController& run)
    {
        m_finished->Wait();
        run.OnFinished();
    }
    /// The same through the commands, as the front ends hand it over.
    void DeliverEnd(CRunController& /*run*/, CConverterCommands& commands)
    {
        m_finished->Wait();
        commands.OnRunFinished();
    }

    void TakeFolders() override
    {
        calls.push_back("TakeFolders");
        m_state.m_strEditPath = editPath;
        m_state.m_strDatabasePath = databasePath;
    }
    void ShowFolders() override
    {
        calls.push_back("ShowFolders");
        editPath = m_state.m_strEditPath;
        databasePath = m_state.m_strDatabasePath;
    }
    void ShowDatabaseFolder() override
    {
        calls.push_back("ShowDatabaseFolder");
        databasePath = m_state.m_strDatabasePath;
    }
    void ShowReportList() override
    {
        calls.push_back("ShowReportList");
        listShown = m_state.m_listReports;
        selected.clear();
    }
    void SelectReport(std::size_t position) override
    {
        calls.push_back("SelectReport " + std::to_string(position));
        selected = {position};
    }
    std::vector<std::size_t> SelectedReports() const override { return selected; }
    void ShowNaming() override { calls.push_back("ShowNaming"); }
    PickerAnswer ChooseReports(const std::string& initialFolder) override
    {
        calls.push_back("ChooseReports " + initialFolder);
        return Next(reportAnswers);
    }
    PickerAnswer ChooseDatabaseFile(const std::string& databaseFolder) override
    {
        calls.push_back("ChooseDatabaseFile " + databaseFolder);
        return Next(databaseAnswers);
    }
    void ShowWaitCursor(bool waiting) override { calls.push_back(waiting ? "WaitCursor on" : "WaitCursor off"); }
    void ShowPreview(const CPreviewModel& preview) override { calls.push_back("ShowPreview " + preview.Title()); }
    void ShowHistory(const std::string& reportFolder) override { calls.push_back("ShowHistory " + reportFolder); }
    void ShowAbout() override { calls.push_back("ShowAbout"); }
    bool ChooseReading(ReadingSettings& settings) override
    {
        calls.push_back("ChooseReading");
        readingShown = settings;
        if (!readingAnswer)
            return false;
        settings = *readingAnswer;
        return true;
    }
    void EndDialog() override { calls.push_back("EndDialog"); }

    void ShowRunState(const RunStateLook& look) override
    {
        const char* state = look.state == RunState::Idle ? "idle" : "running";
        calls.push_back(std::string("RunState ") + state + (look.processEnabled ? ", Process on" : ", Process off"));
    }
    void ShowProgress(const ProgressLook& progress) override { calls.push_back("Progress " + progress.text); }
    void Present(const DialogMessage& message) override
    {
        calls.push_back("Present");
        presented.push_back(message);
    }
    RunDecision AskDecision(const RunFindings& /*findings*/) override
    {
        calls.push_back("AskDecision");
        return RunDecision::Cancel;
    }
    void FocusControl(int id) override { calls.push_back("Focus " + std::to_string(id)); }
    void StartDelayTimer(std::chrono::milliseconds /*delay*/) override { calls.push_back("DelayTimer"); }
    RunHandOff HandOff() override
    {
        m_finished = std::make_shared<CGate>();
        return {[](std::size_t, std::size_t) {}, [finished = m_finished] { finished->Open(); }, {}};
    }

private:
    static PickerAnswer Next(std::deque<PickerAnswer>& answers)
    {
        if (answers.empty())
            return {};
        PickerAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    CConverterState& m_state;
    std::shared_ptr<CGate> m_finished;
};

PickerAnswer Unchosen(PickerAnswer::Outcome outcome, unsigned long error = 0)
{
    PickerAnswer answer;
    answer.outcome = outcome;
    answer.error = error;
    return answer;
}

class ConverterCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override { Arrange(); }
    // A run a failed check left held must not hold up the worker's end.
    void TearDown() override { m_run.release.Open(); }

    /// The state as start-up leaves it, with the edit fields showing other, typed texts.
    void Arrange()
    {
        m_state.m_listReports = {P("/old/x.rtf"), P("/old/y.rtf"), P("/old/z.rtf")};
        m_state.m_strEditPath = P("/old/");
        m_state.m_strDatabasePath = P("/db/");
        m_front.listShown = m_state.m_listReports;
        m_front.editPath = P("/typed");
        m_front.databasePath = P("/typed-db");
    }

    CConverterState m_state;
    CFakeFrontEnd m_front{m_state};
    SHeldRun m_run;
    CConverterCommands m_commands{m_state, m_front, m_run.Runner()};
};

// The first look shows the whole state, and the focus goes where Enter does what it says:
// Process with reports listed, the list without.
TEST_F(ConverterCommandsTest, InitialStateShowsTheStateAndFocusesProcessOrTheList)
{
    m_commands.ShowInitialState();
    EXPECT_EQ(m_front.calls, (Calls{"ShowFolders", "ShowReportList", "RunState idle, Process on", "ShowNaming",
                                    "Focus " + std::to_string(kIdOk)}));
    EXPECT_EQ(m_front.editPath, P("/old/"));
    EXPECT_EQ(m_front.databasePath, P("/db/"));

    m_state.m_listReports.clear();
    m_front.calls.clear();
    m_commands.ShowInitialState();
    EXPECT_EQ(m_front.calls, (Calls{"ShowFolders", "ShowReportList", "RunState idle, Process off", "ShowNaming",
                                    "Focus " + std::to_string(kIdReportList)}));
}

// Browse opens where the user typed, not where the state last was, and shows the new list,
// its folder, and Process as the list allows; the typed database folder is taken as it stands.
TEST_F(ConverterCommandsTest, BrowseTakesTheTypedFoldersThenShowsTheChoice)
{
    m_front.reportAnswers = {AnswerOfChosenReports({P("/r/b.rtf"), P("/r/a.rtf")})};
    m_commands.OnBrowse();
    EXPECT_EQ(m_front.calls, (Calls{"TakeFolders", "ChooseReports " + P("/typed"), "ShowFolders", "ShowReportList",
                                    "RunState idle, Process on"}));
    EXPECT_EQ(m_front.listShown, (std::vector<std::string>{P("/r/b.rtf"), P("/r/a.rtf")}));
    EXPECT_EQ(m_front.editPath, P("/r"));
    EXPECT_EQ(m_state.m_strDatabasePath, P("/typed-db"));
    EXPECT_EQ(m_front.databasePath, P("/typed-db"));
}

// DB Path shows the chosen file's folder in its own edit only: the report folder's edit is
// left as the user has it.
TEST_F(ConverterCommandsTest, DbPathShowsTheChosenFilesFolderOnly)
{
    m_front.databaseAnswers = {AnswerOfChosenFile(P("/stats/db/parts.dbd"))};
    m_commands.OnDbPath();
    EXPECT_EQ(m_front.calls, (Calls{"TakeFolders", "ChooseDatabaseFile " + P("/typed-db"), "ShowDatabaseFolder"}));
    EXPECT_EQ(m_front.databasePath, P("/stats/db/"));
    EXPECT_EQ(m_state.m_strEditPath, P("/typed"));
}

// Whichever command opened the file dialog, an answer without a choice changes nothing but
// the typed texts, which are taken all the same; a cancel is silent, while a choice too large
// and a dialog that failed are told, never passed over as if the user had cancelled.
TEST_F(ConverterCommandsTest, FileDialogWithoutAChoiceSaysWhyUnlessCancelled)
{
    struct Outcome
    {
        const char* name;
        PickerAnswer answer;
        std::optional<DialogMessage> told;
    };
    const Outcome outcomes[] = {
        {"cancelled", Unchosen(PickerAnswer::Outcome::Cancelled), std::nullopt},
        {"too large", Unchosen(PickerAnswer::Outcome::TooLarge), MessageOfTooLargeSelection()},
        {"failed", Unchosen(PickerAnswer::Outcome::Failed, 0x3002), MessageOfFileDialogFailure(0x3002)},
    };
    struct Command
    {
        const char* name;
        void (*run)(CConverterCommands&);
        bool database;
    };
    const Command commands[] = {
        {"Browse", [](CConverterCommands& dialog) { dialog.OnBrowse(); }, false},
        {"Add reports...",
         [](CConverterCommands& dialog) { dialog.OnReportListCommand(ReportListCommand::AddReports); }, false},
        {"DB Path", [](CConverterCommands& dialog) { dialog.OnDbPath(); }, true},
    };
    for (const Command& command : commands)
    {
        for (const Outcome& outcome : outcomes)
        {
            SCOPED_TRACE(std::string(command.name) + ", " + outcome.name);
            Arrange();
            m_front.calls.clear();
            m_front.presented.clear();
            (command.database ? m_front.databaseAnswers : m_front.reportAnswers) = {outcome.answer};

            command.run(m_commands);

            Calls expected{"TakeFolders",
                           command.database ? "ChooseDatabaseFile " + P("/typed-db") : "ChooseReports " + P("/typed")};
            if (outcome.told)
                expected.push_back("Present");
            EXPECT_EQ(m_front.calls, expected);
            ASSERT_EQ(m_front.presented.size(), outcome.told ? 1u : 0u);
            if (outcome.told)
            {
                EXPECT_EQ(m_front.presented.front().text, outcome.told->text);
                EXPECT_EQ(m_front.presented.front().icon, MessageIcon::Warning);
            }
            EXPECT_EQ(m_state.m_listReports,
                      (std::vector<std::string>{P("/old/x.rtf"), P("/old/y.rtf"), P("/old/z.rtf")}));
            EXPECT_EQ(m_state.m_strEditPath, P("/typed"));
            EXPECT_EQ(m_state.m_strDatabasePath, P("/typed-db"));
        }
    }
}

// Process runs with the folders the user sees, taken before the run starts; with nothing
// listed it does nothing at all. Complete during the run stops it, and the dialog stays;
// afterwards Complete takes the typed texts and ends the dialog.
TEST_F(ConverterCommandsTest, ProcessRunsTheTypedFoldersAndCompleteWaitsForTheRun)
{
    CConverterState empty;
    CFakeFrontEnd idleFront(empty);
    CConverterCommands idle(empty, idleFront, m_run.Runner());
    idle.OnProcess();
    EXPECT_EQ(idleFront.calls, Calls{});

    m_commands.OnProcess();
    m_run.reported.Wait();
    ASSERT_EQ(m_run.requests.size(), 1u);
    EXPECT_EQ(m_run.requests.front().reportFolder, P("/typed"));
    EXPECT_EQ(m_run.requests.front().databaseFolder, P("/typed-db"));
    EXPECT_EQ(m_front.calls, (Calls{"TakeFolders", "RunState running, Process off",
                                    "Focus " + std::to_string(kIdCancel), "DelayTimer"}));

    m_front.calls.clear();
    m_commands.OnProcess(); // a second Process during the run
    m_commands.OnComplete();
    m_commands.OnComplete(); // Cancel once only
    EXPECT_EQ(m_front.calls, (Calls{"Progress " + std::string(kCancellingText)}));

    m_run.release.Open();
    m_front.DeliverEnd(m_commands.Run());
    EXPECT_FALSE(m_commands.IsRunning());
    m_front.calls.clear();
    m_front.editPath = P("/typed later");
    m_commands.OnComplete();
    EXPECT_EQ(m_front.calls, (Calls{"TakeFolders", "EndDialog"}));
    EXPECT_EQ(m_state.m_strEditPath, P("/typed later"));
}

// The end of the session stops a run and waits for it, then ends the dialog as Complete does;
// the run's message comes back instead of being shown.
TEST_F(ConverterCommandsTest, EndOfSessionStopsTheRunAndEndsTheDialog)
{
    m_commands.OnProcess();
    m_run.reported.Wait();
    m_front.calls.clear();
    m_run.release.Open();
    const std::optional<DialogMessage> message = m_commands.OnEndSession();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->text, MessageOfRun(Converted(2)).text);
    EXPECT_TRUE(m_front.presented.empty());
    EXPECT_FALSE(m_commands.IsRunning());
    ASSERT_GE(m_front.calls.size(), 2u);
    EXPECT_EQ((Calls{m_front.calls.end() - 2, m_front.calls.end()}), (Calls{"TakeFolders", "EndDialog"}));

    m_front.calls.clear();
    EXPECT_EQ(m_commands.OnEndSession(), std::nullopt); // without a run: no message
    EXPECT_EQ(m_front.calls, (Calls{"TakeFolders", "EndDialog"}));
}

// A drop that gives reports shows them and their folder; one that gives none says why and
// leaves the list as it was.
TEST_F(ConverterCommandsTest, DropShowsTheReportsOrSaysWhyThereAreNone)
{
    const CScratchFolder folder;
    std::filesystem::create_directories(folder.File("reports"));
    std::filesystem::create_directories(folder.File("empty"));
    WriteBytes(folder.File(P("reports/a.rtf")), "");

    m_commands.OnDropReports({folder.File("empty")});
    EXPECT_EQ(m_front.calls, (Calls{"TakeFolders", "Present"}));
    ASSERT_EQ(m_front.presented.size(), 1u);
    EXPECT_NE(m_front.presented.front().text.find("holds no reports"), std::string::npos);
    EXPECT_EQ(m_state.m_listReports.size(), 3u);

    m_front.calls.clear();
    m_commands.OnDropReports({folder.File("reports")});
    EXPECT_EQ(m_front.calls, (Calls{"TakeFolders", "ShowFolders", "ShowReportList", "RunState idle, Process on"}));
    EXPECT_EQ(m_front.listShown, std::vector<std::string>{folder.File(P("reports/a.rtf"))});
    EXPECT_EQ(m_front.editPath, folder.File("reports"));
}

// The list's commands: Remove shows the list and selects the entry that took the removed
// one's place, Clear list selects nothing, History opens on the typed report folder, Preview reads
// the selected reports under the wait cursor; without a selection Preview does nothing.
TEST_F(ConverterCommandsTest, ReportListCommandsShowTheirResults)
{
    m_front.selected = {1};
    m_commands.OnReportListCommand(ReportListCommand::Remove);
    EXPECT_EQ(m_front.calls, (Calls{"ShowReportList", "RunState idle, Process on", "SelectReport 1"}));
    EXPECT_EQ(m_front.listShown, (std::vector<std::string>{P("/old/x.rtf"), P("/old/z.rtf")}));

    // History shows the folder typed in the edit, the one Process would write into, not the
    // one the state held before.
    m_front.calls.clear();
    m_commands.OnReportListCommand(ReportListCommand::History);
    EXPECT_EQ(m_front.calls, (Calls{"TakeFolders", "ShowHistory " + P("/typed")}));

    m_front.calls.clear();
    m_commands.OnReportListCommand(ReportListCommand::ClearList);
    EXPECT_EQ(m_front.calls, (Calls{"ShowReportList", "RunState idle, Process off"}));

    const std::string report = std::string(RTF_EXAMPLES_DIR) + "/BRACKET-7.rtf";
    m_state.m_listReports = {report};
    m_front.selected.clear();
    m_front.calls.clear();
    m_commands.OnReportListCommand(ReportListCommand::Preview);
    m_commands.OnPreview();
    EXPECT_EQ(m_front.calls, Calls{});

    m_front.selected = {0};
    m_commands.OnPreview();
    EXPECT_EQ(m_front.calls,
              (Calls{"TakeFolders", "WaitCursor on", "WaitCursor off", "ShowPreview Preview of BRACKET-7.rtf"}));
}

// While a run goes on it works on a copy of the list: drops, the list's commands and the
// preview wait for its end and change nothing.
TEST_F(ConverterCommandsTest, DuringARunTheListAndItsCommandsDoNothing)
{
    m_commands.OnProcess();
    m_run.reported.Wait();
    m_front.calls.clear();
    m_front.selected = {0};
    const CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), "");

    m_commands.OnDropReports({folder.File("a.rtf")});
    for (const ReportListMenuItem& item : kReportListMenu)
        m_commands.OnReportListCommand(item.command);
    m_commands.OnPreview();
    EXPECT_EQ(m_front.calls, Calls{});
    EXPECT_EQ(m_state.m_listReports.size(), 3u);

    m_run.release.Open();
    m_front.DeliverEnd(m_commands.Run());
}

// Reports another start handed over join the list's end as a drop with Ctrl does, keeping the
// report folder, and a path among them that gave nothing is named; a hand-over without
// reports changes nothing.
TEST_F(ConverterCommandsTest, HandedReportsJoinTheListAndTheMissingAreNamed)
{
    const CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), "");

    m_commands.OnReportsHanded({});
    EXPECT_EQ(m_front.calls, Calls{});

    m_commands.OnReportsHanded({folder.File("a.rtf"), folder.File("gone.rtf")});
    EXPECT_EQ(m_front.calls,
              (Calls{"TakeFolders", "ShowFolders", "ShowReportList", "RunState idle, Process on", "Present"}));
    EXPECT_EQ(m_front.listShown,
              (std::vector<std::string>{P("/old/x.rtf"), P("/old/y.rtf"), P("/old/z.rtf"), folder.File("a.rtf")}));
    EXPECT_EQ(m_front.editPath, P("/typed"));
    ASSERT_EQ(m_front.presented.size(), 1u);
    EXPECT_EQ(m_front.presented.front().text,
              "These were not added to the list of reports:\n'" + folder.File("gone.rtf") + "' does not exist");
}

// During a run the list is the run's: reports handed over wait until its end has been shown,
// then join the list in the order they came.
TEST_F(ConverterCommandsTest, ReportsHandedDuringARunJoinAfterIt)
{
    const CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), "");
    WriteBytes(folder.File("b.rtf"), "");
    m_commands.OnProcess();
    m_run.reported.Wait();
    m_front.calls.clear();
    m_commands.OnReportsHanded({folder.File("a.rtf")});
    m_commands.OnReportsHanded({folder.File("b.rtf")});
    EXPECT_EQ(m_front.calls, Calls{});
    EXPECT_EQ(m_state.m_listReports.size(), 3u);

    m_run.release.Open();
    m_front.DeliverEnd(m_commands.Run(), m_commands);
    EXPECT_FALSE(m_commands.IsRunning());
    EXPECT_EQ(m_front.presented.size(), 1u); // the run's message, then the list
    EXPECT_EQ(m_front.listShown, (std::vector<std::string>{P("/old/x.rtf"), P("/old/y.rtf"), P("/old/z.rtf"),
                                                           folder.File("a.rtf"), folder.File("b.rtf")}));
}

// The small commands: the About box for system commands 16 to 31 only, Help's text, and the
// naming choice set and shown.
// "Reading..." shows the state's choices with the note on the typed report folder; OK keeps the
// checks, Cancel nothing, and during a run it does nothing.
TEST_F(ConverterCommandsTest, ReadingShowsTheChoicesAndKeepsThemOnOk)
{
    m_state.m_bDecimalComma = 5;
    m_commands.OnReading();
    EXPECT_EQ(m_front.calls, (Calls{"TakeFolders", "ChooseReading"}));
    EXPECT_TRUE(m_front.readingShown.bDecimalComma);
    EXPECT_FALSE(m_front.readingShown.bFillByName);
    EXPECT_EQ(m_front.readingShown.stationNote, StationNoteText(false, {}));
    EXPECT_EQ(m_state.m_strEditPath, P("/typed"));
    EXPECT_EQ(m_state.m_bDecimalComma, 5);

    m_front.readingAnswer = ReadingSettings{true, true, false, "ignored"};
    m_commands.OnReading();
    EXPECT_EQ(m_state.Reading(), (ReadingChoices{FillChoice::ByName, true, false}));
    EXPECT_EQ(m_state.m_bDecimalComma, 5); // unchanged, so kept as stored

    m_commands.OnProcess();
    m_run.reported.Wait();
    ASSERT_EQ(m_run.requests.size(), 1u);
    EXPECT_EQ(m_run.requests.front().reading, m_state.Reading());
    EXPECT_EQ(m_run.requests.front().readingFrom, ChoiceSource::Settings);
    m_front.calls.clear();
    m_commands.OnReading();
    EXPECT_EQ(m_front.calls, Calls{});
    m_run.release.Open();
    m_front.DeliverEnd(m_commands.Run());
}

TEST_F(ConverterCommandsTest, SystemCommandsHelpAndNaming)
{
    for (const unsigned id : {0x0Fu, 0x10u, 0x1Fu, 0x20u, 0xF060u})
    {
        SCOPED_TRACE(id);
        m_front.calls.clear();
        const bool about = id >= 0x10 && id <= 0x1F;
        EXPECT_EQ(m_commands.OnSystemCommand(id), about);
        EXPECT_EQ(m_front.calls, about ? Calls{"ShowAbout"} : Calls{});
    }

    m_commands.OnHelp();
    ASSERT_EQ(m_front.presented.size(), 1u);
    EXPECT_EQ(m_front.presented.front().text, HelpMessage().text);

    m_front.calls.clear();
    m_commands.OnDimension();
    EXPECT_EQ(m_state.m_bUseDimensionName, 1);
    m_commands.OnFeatureName();
    EXPECT_EQ(m_state.m_bUseDimensionName, 0);
    EXPECT_EQ(m_front.calls, (Calls{"ShowNaming", "ShowNaming"}));
}
} // namespace

// The Windows main dialog's glue: what it shows of the state, what its controls hand to the
// shared commands, and how a run on the worker's thread comes back. The dialog is created
// without a modal loop and driven by messages; file dialogs and message boxes are replaced.
#include "ui/win32/ConverterDlg.h"
#include "convert/MemorySource.h"
#include "dialog/ReadingSettings.h"
#include "platform/Utf16Text.h"
#include "res/Version.h"
#include "ui/win32/FindingsDialog.h"
#include "ui/win32/HistoryDialog.h"
#include "ui/win32/PreviewWindow.h"
#include "ui/win32/ReportListMenu.h"

#include "dialog/ControlTexts.h"
#include "dialog/HelpText.h"
#include "dialog/PickerMessage.h"
#include "dialog/RunMessage.h"
#include "tests/batch/ReportResults.h"
#include "tests/dialog/HistoryFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FolderNames.h"
#include "tests/support/Gate.h"
#include "tests/support/ScratchFolder.h"
#include "tests/ui/win32/Win32TestSupport.h"

#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

namespace
{
using namespace std::chrono_literals;

// A drop of these paths, as Explorer hands it over (ANSI names, each ended by NUL, then NUL).
HDROP MakeDrop(const std::vector<std::string>& paths)
{
    std::string names;
    for (const std::string& path : paths)
        names += path + '\0';
    names += '\0';
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size());
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = FALSE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size());
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}
const std::string kReport = "PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D1= A B C F1 X\r\nAX NOM\r\n"
                            "X 1 2 3 4\r\n\r\n";

bool RunsUnderWine()
{
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool IsUnfinishedImport(const std::string& name)
{
    return name.size() > 5 && name.rfind("rtf2q-unfinished-", 0) == 0 && name.substr(name.size() - 5) == ".part";
}

// What a stopped run may leave in its folder: the reports and, untouched, the import file that
// was there before (a run that removes the old file at its start leaves none): never its
// unfinished import file, never a new one.
void ExpectFolderAsBeforeOrWithoutOldImport(const CScratchFolder& folder)
{
    std::vector<std::string> names = FolderNames(folder.Path());
    EXPECT_TRUE(std::none_of(names.begin(), names.end(), IsUnfinishedImport)) << ::testing::PrintToString(names);
    if (std::find(names.begin(), names.end(), "QASTOR11.TMP") != names.end())
    {
        EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP")), "OLD");
    }
    names.erase(std::remove(names.begin(), names.end(), "QASTOR11.TMP"), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.rtf", "b.rtf"}));
}
} // namespace

class ConverterDlgTest : public ::testing::Test
{
protected:
    void Open(std::chrono::milliseconds progressDelay = 1000ms)
    {
        m_pDialog = std::make_unique<CConverterDlg>(m_state, m_fake.Services(progressDelay));
        ASSERT_NE(m_pDialog->Create(), nullptr);
    }

    HWND Item(int id) const { return GetDlgItem(m_pDialog->Window(), id); }
    std::string Text(int id) const { return TextOf(Item(id)); }
    void SetText(int id, const std::string& text) { SetWindowTextA(Item(id), text.c_str()); }
    void Click(int id)
    {
        SendMessageA(m_pDialog->Window(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
    }
    bool Checked(int id) const { return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

    std::vector<std::string> ListEntries() const
    {
        std::vector<std::string> entries;
        const auto count = SendMessageA(Item(kIdReportList), LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i)
        {
            std::string entry(
                static_cast<std::size_t>(SendMessageA(Item(kIdReportList), LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)) +
                    1,
                '\0');
            entry.resize(static_cast<std::size_t>(SendMessageA(Item(kIdReportList), LB_GETTEXT, static_cast<WPARAM>(i),
                                                               reinterpret_cast<LPARAM>(entry.data()))));
            entries.push_back(entry);
        }
        return entries;
    }

    CConverterState m_state;
    SFakeServices m_fake;
    std::unique_ptr<CConverterDlg> m_pDialog;
};

// The stored values come up as they were read; any non-zero "UseDimensionName" is "Dimension".
TEST_F(ConverterDlgTest, OpensWithTheStateShown)
{
    struct Case
    {
        int useDimensionName;
        bool dimension;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{5, true}, Case{-1, true}})
    {
        SCOPED_TRACE(c.useDimensionName);
        m_state.m_strEditPath = "C:\\Reports";
        m_state.m_strDatabasePath = "C:\\Stats\\DB\\";
        m_state.m_listReports = {"C:\\Reports\\b.rtf", "C:\\Reports\\a.rtf"};
        m_state.m_bUseDimensionName = c.useDimensionName;
        Open();
        EXPECT_EQ(Text(kIdEditPath), "C:\\Reports");
        EXPECT_EQ(Text(kIdDatabasePath), "C:\\Stats\\DB\\");
        EXPECT_EQ(ListEntries(), m_state.m_listReports);
        EXPECT_EQ(Checked(kIdDimension), c.dimension);
        EXPECT_EQ(Checked(kIdFeatureName), !c.dimension);
        m_pDialog.reset();
    }
}

// Folders longer than an edit's default limit of 30000 characters are shown and read whole.
TEST_F(ConverterDlgTest, LongFoldersAreNotCut)
{
    m_state.m_strEditPath = "C:\\" + std::string(40000, 'r');
    Open();
    SetText(kIdDatabasePath, "D:\\" + std::string(35000, 'd'));
    Click(kIdCancel);
    EXPECT_EQ(m_state.m_strEditPath, "C:\\" + std::string(40000, 'r'));
    EXPECT_EQ(m_state.m_strDatabasePath, "D:\\" + std::string(35000, 'd'));
}

// The system menu ends in a separator and the About entry with command 16.
TEST_F(ConverterDlgTest, SystemMenuHasTheAboutEntryBelowASeparator)
{
    Open();
    HMENU menu = GetSystemMenu(m_pDialog->Window(), FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 2);
    EXPECT_EQ(GetMenuItemID(menu, count - 1), 16u);
    char text[64] = {};
    GetMenuStringA(menu, static_cast<UINT>(count - 1), text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&About RTF2Qastor11...");
    EXPECT_TRUE(GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR);
}

// Commands 16 to 31 open the About box (the low four bits are the system's); others do not.
TEST_F(ConverterDlgTest, SystemCommandsSixteenToThirtyOneOpenTheAboutBox)
{
    Open();
    struct Case
    {
        WPARAM command;
        bool opensAbout;
    };
    for (const Case c : {Case{0x0010, true}, Case{0x001F, true}, Case{0x0020, false}, Case{0x000F, false}})
    {
        SCOPED_TRACE(c.command);
        const CModalAnswerer answerer(m_pDialog->Window());
        SendMessageA(m_pDialog->Window(), WM_SYSCOMMAND, c.command, 0);
        ASSERT_EQ(answerer.Opened().size(), c.opensAbout ? 1u : 0u);
        if (c.opensAbout)
        {
            EXPECT_EQ(answerer.Opened()[0].caption, "About RTF2Qastor11");
            EXPECT_EQ(answerer.Opened()[0].texts.at(-1), std::string("RTF2Qastor11 Version ") + kProductVersion);
            EXPECT_EQ(answerer.Opened()[0].texts.at(IDOK), "OK");
        }
        EXPECT_TRUE(IsWindow(m_pDialog->Window()));
    }
}

// Browse starts from the folder as typed, and its answer replaces the list and the folder.
TEST_F(ConverterDlgTest, BrowseFillsTheListAndTheReportFolder)
{
    m_state.m_listReports = {"C:\\Old\\x.rtf"};
    m_fake.reportAnswers = {ChosenReports("C:\\Reports", {"b.rtf", "a.rtf"}), ChosenReports("D:\\", {"c.rtf"})};
    Open();
    SetText(kIdEditPath, "C:\\typed");
    SetText(kIdDatabasePath, "C:\\typed db");
    Click(kIdBrowse);
    EXPECT_EQ(m_fake.reportFolders, std::vector<std::string>{"C:\\typed"});
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{"C:\\Reports\\b.rtf", "C:\\Reports\\a.rtf"}));
    EXPECT_EQ(Text(kIdEditPath), "C:\\Reports");
    EXPECT_EQ(Text(kIdDatabasePath), "C:\\typed db");
    EXPECT_EQ(m_state.m_strDatabasePath, "C:\\typed db");

    Click(kIdBrowse); // one file in a drive's root: the folder keeps its separator
    EXPECT_EQ(ListEntries(), std::vector<std::string>{"D:\\c.rtf"});
    EXPECT_EQ(Text(kIdEditPath), "D:\\");
    EXPECT_EQ(m_state.m_strEditPath, "D:\\");
}

// Browse without a choice keeps the list; the typed folder is taken all the same. A choice
// the dialog could not hand over, or a dialog that failed, is said, never passed over.
TEST_F(ConverterDlgTest, BrowseWithoutAChoiceKeepsTheList)
{
    struct Case
    {
        const char* name;
        PickerAnswer answer;
        std::vector<DialogMessage> shown;
    };
    const Case cases[] = {
        {"cancelled", Unchosen(PickerAnswer::Outcome::Cancelled), {}},
        {"too large", Unchosen(PickerAnswer::Outcome::TooLarge), {MessageOfTooLargeSelection()}},
        {"failed", Unchosen(PickerAnswer::Outcome::Failed, 0x3003), {MessageOfFileDialogFailure(0x3003)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_fake.shown.clear();
        m_state.m_listReports = {"C:\\Old\\x.rtf"};
        m_fake.reportAnswers = {c.answer};
        Open();
        SetText(kIdEditPath, "C:\\typed");
        Click(kIdBrowse);
        EXPECT_EQ(ListEntries(), std::vector<std::string>{"C:\\Old\\x.rtf"});
        EXPECT_EQ(m_state.m_strEditPath, "C:\\typed");
        ASSERT_EQ(m_fake.shown.size(), c.shown.size());
        for (std::size_t i = 0; i < c.shown.size(); ++i)
        {
            EXPECT_EQ(m_fake.shown[i].text, c.shown[i].text);
            EXPECT_EQ(m_fake.shown[i].icon, c.shown[i].icon);
        }
        m_pDialog.reset();
    }
}

// DB Path starts from the typed database folder and keeps the chosen file's folder only.
TEST_F(ConverterDlgTest, DbPathTakesTheChosenFilesFolder)
{
    m_fake.databaseAnswers = {ChosenFile("D:\\Stats\\notes.txt"), Unchosen(PickerAnswer::Outcome::Cancelled)};
    Open();
    SetText(kIdEditPath, "C:\\reports typed");
    SetText(kIdDatabasePath, "C:\\old");
    Click(kIdDbPath);
    EXPECT_EQ(m_fake.databaseFolders, std::vector<std::string>{"C:\\old"});
    EXPECT_EQ(Text(kIdDatabasePath), "D:\\Stats\\");
    EXPECT_EQ(Text(kIdEditPath), "C:\\reports typed");

    SetText(kIdDatabasePath, "E:\\typed");
    Click(kIdDbPath);
    EXPECT_EQ(Text(kIdDatabasePath), "E:\\typed");
    EXPECT_EQ(m_state.m_strDatabasePath, "E:\\typed");
}

// The radio buttons set the stored value: 1 for "Dimension", 0 for "FeatureName".
TEST_F(ConverterDlgTest, RadioButtonsSetTheNamingChoice)
{
    m_state.m_bUseDimensionName = 5;
    Open();
    SendMessageA(Item(kIdFeatureName), BM_CLICK, 0, 0);
    EXPECT_EQ(m_state.m_bUseDimensionName, 0);
    EXPECT_TRUE(Checked(kIdFeatureName));
    EXPECT_FALSE(Checked(kIdDimension));
    SendMessageA(Item(kIdDimension), BM_CLICK, 0, 0);
    EXPECT_EQ(m_state.m_bUseDimensionName, 1);
    EXPECT_TRUE(Checked(kIdDimension));
    EXPECT_FALSE(Checked(kIdFeatureName));
}

// Process runs the list with the folders as typed and shows the run's message; the dialog
// stays, and a second Process runs again.
TEST_F(ConverterDlgTest, ProcessRunsWithTheTypedFoldersAndShowsTheMessage)
{
    std::vector<BatchRequest> requests;
    BatchResult result;
    result.importPath = "C:\\typed\\QASTOR11.TMP";
    result.importWritten = true;
    AddReport(result, "C:\\R\\a.rtf", true, 3, {}, false);
    result.reportsListed = result.reportsConverted = 1;
    result.dim2Records = 3;
    m_fake.runBatch = [&](const BatchRequest& request, const BatchProgress&) {
        requests.push_back(request);
        return result;
    };
    m_state.m_listReports = {"C:\\R\\a.rtf"};
    m_state.m_bUseDimensionName = 1;
    Open();
    SetText(kIdEditPath, "C:\\typed");
    SetText(kIdDatabasePath, "C:\\db");
    for (std::size_t run = 1; run <= 2; ++run)
    {
        SCOPED_TRACE(run);
        Click(kIdOk);
        ASSERT_TRUE(PumpUntil([&] { return m_fake.shown.size() == run; }));
        ASSERT_EQ(requests.size(), run);
        EXPECT_EQ(requests.back().reportPaths, m_state.m_listReports);
        EXPECT_EQ(requests.back().reportFolder, "C:\\typed");
        EXPECT_EQ(requests.back().databaseFolder, "C:\\db");
        EXPECT_EQ(requests.back().naming, NamingChoice::Dimension);
        EXPECT_EQ(m_fake.shown.back().text, MessageOfRun(result).text);
        EXPECT_FALSE(m_pDialog->IsRunning());
        EXPECT_TRUE(IsWindowEnabled(Item(kIdOk)));
    }
}

// A long run shows "n of N reports", turns Complete into Cancel and disables the rest; Cancel
// stops the run, a second Cancel or a close while it winds down does not close the dialog,
// and afterwards the dialog is as before, Process has the focus (the run began from an edit),
// and says the run was cancelled. What the run shows when is tested once in tests/dialog; this is the wiring.
TEST_F(ConverterDlgTest, LongRunShowsProgressAndCancelStopsIt)
{
    CGate release;
    std::vector<BatchRequest> requests;
    // However the test ends, the run is let go and the dialog (with the worker) goes first, so
    // that a failed check never leaves the run waiting on this test's variables.
    struct SRelease
    {
        CGate& release;
        std::unique_ptr<CConverterDlg>& dialog;
        ~SRelease()
        {
            release.Open();
            dialog.reset();
        }
    } releaseAtEnd{release, m_pDialog};
    m_fake.runBatch = [&](const BatchRequest& request, const BatchProgress& progress) {
        requests.push_back(request);
        progress(1, 3);
        release.Wait(); // winding down once cancelled: the temporary file is removed
        BatchResult result;
        result.interrupted = request.stop != nullptr && request.stop->load();
        result.reportsListed = 3;
        return result;
    };
    m_state.m_listReports = {"C:\\R\\a.rtf", "C:\\R\\b.rtf", "C:\\R\\c.rtf"};
    Open(0ms);
    HWND window = m_pDialog->Window();
    SendMessageA(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(kIdEditPath)), TRUE);
    Click(kIdOk);
    const auto progressShows = [&](const std::string& text) {
        return [&window, text] {
            for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
            {
                if ((GetWindowLongPtrA(child, GWL_STYLE) & WS_VISIBLE) != 0 && TextOf(child) == text)
                    return true;
            }
            return false;
        };
    };
    ASSERT_TRUE(PumpUntil(progressShows("1 of 3 reports")));
    EXPECT_EQ(Text(kIdCancel), std::string(kCancelCaption));
    EXPECT_EQ(GetFocus(), Item(kIdCancel));
    for (const int id : {kIdOk, kIdBrowse, kIdDbPath, kIdEditPath, kIdDatabasePath, kIdReportList})
        EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;

    Click(kIdCancel);
    EXPECT_TRUE(progressShows(std::string(kCancellingText))());
    SendMessageA(window, WM_CLOSE, 0, 0); // one close too many
    Click(kIdCancel);
    EXPECT_TRUE(IsWindow(window));
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_NE(requests.front().stop, nullptr);
    EXPECT_TRUE(requests.front().stop->load());
    release.Open();
    ASSERT_TRUE(PumpUntil([&] { return m_fake.shown.size() == 1; }));
    EXPECT_EQ(m_fake.shown[0].text.substr(0, kCancelledText.size()), kCancelledText);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(Text(kIdCancel), "Complete");
    EXPECT_TRUE(IsWindowEnabled(Item(kIdOk)));
    EXPECT_EQ(GetFocus(), Item(kIdOk));
    EXPECT_FALSE(progressShows(std::string(kCancellingText))());
}

// Every way of closing arrives at Complete: the typed texts (also empty ones) are taken and
// the dialog ends with 2.
TEST_F(ConverterDlgTest, EveryCloseTakesTheTypedTextsAndEndsWithTwo)
{
    struct Case
    {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    const Case cases[] = {
        {"Complete", WM_COMMAND, MAKEWPARAM(kIdCancel, BN_CLICKED)},
        {"close box", WM_CLOSE, 0},
        {"system menu Close", WM_SYSCOMMAND, SC_CLOSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_state.m_strEditPath = "C:\\before";
        m_state.m_strDatabasePath = "C:\\db before";
        Open();
        SetText(kIdEditPath, "");
        SetText(kIdDatabasePath, "C:\\db typed");
        SendMessageA(m_pDialog->Window(), c.message, c.wParam, 0);
        PumpUntil([&] { return m_pDialog->Window() == nullptr; }, 2s);
        EXPECT_EQ(m_pDialog->Window(), nullptr);
        EXPECT_EQ(m_pDialog->Result(), 2);
        EXPECT_EQ(m_state.m_strEditPath, "");
        EXPECT_EQ(m_state.m_strDatabasePath, "C:\\db typed");
        m_pDialog.reset();
    }
}

// F1 asks for help, which the dialog shows.
TEST_F(ConverterDlgTest, HelpShowsTheHelpText)
{
    Open();
    HELPINFO help{};
    help.cbSize = sizeof help;
    SendMessageA(m_pDialog->Window(), WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
    ASSERT_EQ(m_fake.shown.size(), 1u);
    EXPECT_EQ(m_fake.shown[0].text, HelpMessage().text);
}

// Files and a folder dropped onto the list become the list; a drop that gives no report
// changes nothing and says why.
TEST_F(ConverterDlgTest, DroppedFilesAndFoldersFillTheList)
{
    const CScratchFolder scratch;
    WriteBytes(scratch.File("b.rtf"), "x");
    WriteBytes(scratch.File("a.RTF"), "x");
    WriteBytes(scratch.File("notes.txt"), "x");
    Open();
    SendMessageA(Item(kIdReportList), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({scratch.Path()})), 0);
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{scratch.File("a.RTF"), scratch.File("b.rtf")}));
    EXPECT_EQ(Text(kIdEditPath), scratch.Path());
    EXPECT_TRUE(m_fake.shown.empty());

    SendMessageA(Item(kIdReportList), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({scratch.File("missing.rtf")})),
                 0);
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{scratch.File("a.RTF"), scratch.File("b.rtf")}));
    ASSERT_EQ(m_fake.shown.size(), 1u);
    EXPECT_NE(m_fake.shown[0].text.find("missing.rtf"), std::string::npos) << m_fake.shown[0].text;
}

// The two edits, which have no label, show what they hold while empty; every control has a
// tooltip.
TEST_F(ConverterDlgTest, EditsShowPlaceholdersAndControlsHaveTooltips)
{
    Open();
    for (const int id : {kIdEditPath, kIdDatabasePath})
    {
        wchar_t cue[128] = {};
        ASSERT_TRUE(SendMessageW(Item(id), EM_GETCUEBANNER, reinterpret_cast<WPARAM>(cue), 128)) << id;
        std::string expected;
        for (const ControlTexts& texts : kMainDialogTexts)
        {
            if (texts.id == id)
                expected = texts.placeholder;
        }
        EXPECT_EQ(std::wstring(cue), std::wstring(expected.begin(), expected.end())) << id;
    }

    HWND toolTip = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            char className[64] = {};
            GetClassNameA(window, className, sizeof className);
            if (std::strcmp(className, TOOLTIPS_CLASSA) == 0)
                *reinterpret_cast<HWND*>(found) = window;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&toolTip));
    ASSERT_NE(toolTip, nullptr);
    EXPECT_EQ(SendMessageA(toolTip, TTM_GETTOOLCOUNT, 0, 0), static_cast<LRESULT>(kMainDialogControls.size()));
}

// Tab walks the template's order and stops at the controls with a tab stop and at the
// checked naming choice, which the button itself marks as a tab stop when it is checked.
TEST_F(ConverterDlgTest, TabFollowsTheTemplateAndReachesTheCheckedChoice)
{
    // With a report listed, so that Process is enabled and on the way.
    m_state.m_listReports = {"C:\\R\\a.rtf"};
    Open();
    HWND window = m_pDialog->Window();
    const auto walk = [&] {
        std::vector<int> ids;
        HWND control = Item(kIdOk);
        for (int i = 0; i < 9; ++i)
        {
            control = GetNextDlgTabItem(window, control, FALSE);
            ids.push_back(GetDlgCtrlID(control));
        }
        return ids;
    };
    EXPECT_EQ(walk(), (std::vector<int>{kIdCancel, kIdReportList, kIdBrowse, kIdEditPath, kIdFeatureName,
                                        kIdDatabasePath, kIdDbPath, kIdReading, kIdOk}));
    Click(kIdDimension);
    EXPECT_EQ(walk(), (std::vector<int>{kIdCancel, kIdReportList, kIdBrowse, kIdEditPath, kIdDimension, kIdDatabasePath,
                                        kIdDbPath, kIdReading, kIdOk}));
}

// "Reading..." opens dialog 103 from the shared table with the note on the report folder's
// station file; OK with the checks as shown leaves every stored value as it was.
TEST_F(ConverterDlgTest, ReadingOpensItsWindow)
{
    m_state.m_strEditPath = "C:\\NoSuchFolder\\";
    m_state.m_bDecimalComma = 5;
    Open();
    {
        const CModalAnswerer answerer(m_pDialog->Window(), {IDOK});
        Click(kIdReading);
        ASSERT_EQ(answerer.Opened().size(), 1u);
        EXPECT_EQ(answerer.Opened()[0].caption, "Reading");
        EXPECT_EQ(answerer.Opened()[0].texts.at(kIdStationNote), StationNoteText(false, {}));
        EXPECT_EQ(answerer.Opened()[0].texts.at(kIdDecimalComma), "Read &decimal commas (1,5125 as 1.5125)");
    }
    EXPECT_EQ(m_state.m_bDecimalComma, 5);
    EXPECT_EQ(m_state.m_bFillByName, 0);
}

// The list's context menu offers "Preview records...", Remove, Clear list, "Add reports..." and
// "History of this folder..." in that order, each usable only when the list allows it.
TEST(ReportListMenu, EntriesFollowTheList)
{
    struct Case
    {
        std::size_t count, selected;
        std::vector<bool> enabled;
    };
    for (const Case& c : {Case{0, 0, {false, false, false, true, true}}, Case{3, 0, {false, false, true, true, true}},
                          Case{3, 2, {true, true, true, true, true}}})
    {
        HMENU menu = CreateReportListMenu(c.count, c.selected);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(GetMenuItemCount(menu), 5);
        std::vector<std::string> texts;
        std::vector<bool> enabled;
        for (int i = 0; i < 5; ++i)
        {
            char text[64] = {};
            GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            texts.emplace_back(text);
            enabled.push_back((GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) == 0);
        }
        DestroyMenu(menu);
        EXPECT_EQ(texts, (std::vector<std::string>{"&Preview records...\tEnter", "&Remove\tDel", "&Clear list",
                                                   "&Add reports...", "&History of this folder..."}));
        EXPECT_EQ(enabled, c.enabled);
    }
}

// The history window lists the runs newest first in one list view and the reports of the run
// selected in the other, names in any script, and neither can be edited.
TEST(HistoryDialog, RunsNewestFirstAndTheReportsOfTheSelectedRun)
{
    const CScratchFolder folder;
    const std::string path = folder.File("RTF2Qastor11-runs.jsonl");
    WriteBytes(path, TwoRunLog("C:\\Qualit\xc3\xa4t\\BRACKET-7.rtf"));

    HWND window = CreateHistoryDialog(nullptr, folder.Folder());
    ASSERT_NE(window, nullptr);
    HWND runs = GetDlgItem(window, kIdHistoryRuns);
    HWND reports = GetDlgItem(window, kIdHistoryReports);
    const auto cell = [](HWND list, int row, int column) {
        wchar_t text[256] = {};
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = 256;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return Utf8Of(text);
    };
    ASSERT_EQ(SendMessageW(runs, LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(cell(runs, 0, 0), "2026-12-21 08:00");
    EXPECT_EQ(cell(runs, 0, 5), "nothing changed");
    EXPECT_EQ(cell(runs, 1, 4), "6");
    ASSERT_EQ(SendMessageW(reports, LVM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_EQ(cell(reports, 0, 0), "HSG-220.rtf");

    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(runs, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
    ASSERT_EQ(SendMessageW(reports, LVM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_EQ(cell(reports, 0, 0), "C:\\Qualit\xc3\xa4t\\BRACKET-7.rtf");
    EXPECT_EQ(cell(reports, 0, 1), "4321");
    EXPECT_EQ(cell(reports, 0, 4), "unreadable row 1");
    for (HWND list : {runs, reports})
        EXPECT_EQ(GetWindowLongPtrW(list, GWL_STYLE) & LVS_EDITLABELS, 0);
    wchar_t shown[MAX_PATH] = {};
    GetDlgItemTextW(window, kIdHistoryPath, shown, MAX_PATH);
    EXPECT_EQ(Utf8Of(shown), path);
    DestroyWindow(window);
}

// Remove (and the Delete key) takes the selected entries, "Add reports..." appends what the
// picker chose and leaves the report folder, Clear list empties the list; a drop with Ctrl
// held appends; the status above the list follows.
TEST_F(ConverterDlgTest, ReportListCanBeEdited)
{
    const CScratchFolder scratch;
    WriteBytes(scratch.File("a.rtf"), "x");
    m_state.m_strEditPath = "C:\\R";
    m_state.m_listReports = {"C:\\R\\a.rtf", "C:\\R\\b.rtf", "C:\\R\\c.rtf", "C:\\R\\d.rtf"};
    Open();
    HWND list = Item(kIdReportList);
    const auto status = [&] {
        for (HWND child = GetWindow(m_pDialog->Window(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT))
        {
            const std::string text = TextOf(child);
            if (text.find("report") != std::string::npos && GetDlgCtrlID(child) != kIdReportList)
                return text;
        }
        return std::string("<none>");
    };
    EXPECT_EQ(status(), "4 reports");

    SendMessageA(list, LB_SETSEL, TRUE, 1);
    SendMessageA(list, LB_SETSEL, TRUE, 3);
    m_pDialog->OnReportListCommand(ReportListCommand::Remove);
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{"C:\\R\\a.rtf", "C:\\R\\c.rtf"}));
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, 0);
    SendMessageA(list, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(ListEntries(), std::vector<std::string>{"C:\\R\\c.rtf"});
    EXPECT_EQ(status(), "1 report");

    m_fake.reportAnswers = {ChosenReports("D:\\S", {"x.rtf", "y.rtf"})};
    m_pDialog->OnReportListCommand(ReportListCommand::AddReports);
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{"C:\\R\\c.rtf", "D:\\S\\x.rtf", "D:\\S\\y.rtf"}));
    EXPECT_EQ(m_fake.reportFolders, std::vector<std::string>{"C:\\R"});
    EXPECT_EQ(Text(kIdEditPath), "C:\\R");

    m_pDialog->OnReportListCommand(ReportListCommand::ClearList);
    EXPECT_TRUE(ListEntries().empty());
    EXPECT_EQ(status(), "No reports");

    // Ctrl held during the drop: the dropped report joins the list, twice here.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageA(list, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({scratch.File("a.rtf")})), 0);
    SendMessageA(list, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({scratch.File("a.rtf")})), 0);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{scratch.File("a.rtf"), scratch.File("a.rtf")}));
    EXPECT_EQ(status(), "2 reports; listed more than once: a.rtf");
    EXPECT_TRUE(m_fake.shown.empty());
}

// Enter on the list (as the dialog manager hands it over), a double-click and the menu's
// "Preview records..." open the preview of the selected reports, which names them, says how
// the record fields are filled and saves the table as CSV; Enter does not start Process, and
// nothing is written beside the reports.
TEST_F(ConverterDlgTest, PreviewShowsTheSelectedReportsRecords)
{
    const CScratchFolder scratch;
    int runs = 0;
    m_fake.runBatch = [&](const BatchRequest&, const BatchProgress&) {
        ++runs;
        return BatchResult{};
    };
    const std::string examples = RTF_EXAMPLES_DIR;
    m_state.m_listReports = {examples + "/BRACKET-7.rtf", examples + "/HSG-220.rtf"};
    m_fake.csvAnswers = {scratch.File("table.csv")};
    Open();
    HWND list = Item(kIdReportList);
    SendMessageA(list, LB_SETSEL, TRUE, 0);
    SendMessageA(list, LB_SETSEL, TRUE, 1);
    SetFocus(list);
    {
        const CModalAnswerer answerer(m_pDialog->Window(), {kIdPreviewSaveCsv, IDCANCEL});
        MSG enter{list, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
        EXPECT_TRUE(IsDialogMessageA(m_pDialog->Window(), &enter));
        ASSERT_EQ(answerer.Opened().size(), 1u);
        EXPECT_EQ(answerer.Opened()[0].caption, "Preview of 2 reports");
        EXPECT_EQ(answerer.Opened()[0]
                      .texts.at(kIdPreviewNote)
                      .rfind("Under the heading NOMINAL +TOL -TOL MEAS DEV, by position: ", 0),
                  0u);
    }
    // It opens in the report folder, here that of the first report.
    EXPECT_EQ(m_fake.csvSuggestions, std::vector<std::string>{examples + "/BRACKET-7.csv"});
    const std::string csv = ReadBytes(scratch.File("table.csv"));
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBFreport,line,part,", 0), 0u);
    EXPECT_NE(csv.find("\r\nHSG-220.rtf,17,HSG-220,D2,DATUM_B,CHK,"), std::string::npos);

    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, 1);
    {
        const CModalAnswerer answerer(m_pDialog->Window());
        RECT entry{};
        SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&entry));
        SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(entry.left + 2, entry.top + 2));
        m_pDialog->OnReportListCommand(ReportListCommand::Preview);
        ASSERT_EQ(answerer.Opened().size(), 2u);
        EXPECT_EQ(answerer.Opened()[0].caption, "Preview of HSG-220.rtf");
    }
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(m_fake.shown.empty());
}

// On a fresh start nothing is listed: Process is disabled and the list has the focus, so Enter,
// as the dialog manager hands it over, does nothing, nor does command 1 sent directly: no run,
// no message, and the typed folder is not even taken. Once a report is listed, Process is enabled.
TEST_F(ConverterDlgTest, NothingListedProcessIsDisabledAndEnterDoesNothing)
{
    int runs = 0;
    m_fake.runBatch = [&](const BatchRequest&, const BatchProgress&) {
        ++runs;
        return BatchResult{};
    };
    m_state.m_strEditPath = "C:\\Reports";
    Open();
    EXPECT_FALSE(IsWindowEnabled(Item(kIdOk)));
    EXPECT_EQ(GetFocus(), Item(kIdReportList));
    SetText(kIdEditPath, "C:\\typed");
    MSG enter{GetFocus(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    IsDialogMessageA(m_pDialog->Window(), &enter);
    Click(kIdOk);
    EXPECT_FALSE(m_pDialog->IsRunning());
    EXPECT_FALSE(PumpUntil([&] { return !m_fake.shown.empty(); }, 200ms));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(m_state.m_strEditPath, "C:\\Reports");

    m_fake.reportAnswers.push_back(ChosenReports("C:\\R", {"a.rtf"}));
    Click(kIdBrowse);
    EXPECT_TRUE(IsWindowEnabled(Item(kIdOk)));
}

// A logout or shutdown during a real run: WM_QUERYENDSESSION is answered with "not yet" and the
// reason, and the run is cancelled; once it has removed its unfinished import file the block is
// let go and the run's message is shown. A session that ends (WM_ENDSESSION) waits there until
// the run has cleaned up, and shows nothing. Without a run the session may end at once.
TEST_F(ConverterDlgTest, SessionEndDuringARunCancelsItAndWaitsForItsCleanup)
{
    Open();
    EXPECT_EQ(SendMessageA(m_pDialog->Window(), WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_FALSE(m_pDialog->BlocksSessionEnd());
    m_pDialog.reset();

    for (const bool sessionEnds : {false, true})
    {
        SCOPED_TRACE(sessionEnds ? "the session ends" : "the run ends first");
        CScratchFolder folder;
        WriteBytes(folder.File("a.rtf"), kReport);
        WriteBytes(folder.File("b.rtf"), kReport);
        WriteBytes(folder.File("QASTOR11.TMP"), "OLD");
        std::atomic<bool> midRun{false};
        // The real run, held after its first report (its records in the unfinished file) until
        // it is asked to stop.
        m_fake.runBatch = [&](const BatchRequest& request, const BatchProgress& progress) {
            return ProcessReports(request, [&](std::size_t done, std::size_t total) {
                progress(done, total);
                if (done != 1)
                    return;
                midRun = true;
                while (!request.stop->load())
                    std::this_thread::yield();
            });
        };
        m_state.m_listReports = {folder.File("a.rtf"), folder.File("b.rtf")};
        m_state.m_strEditPath = folder.Folder();
        m_fake.shown.clear();
        Open();
        Click(kIdOk);
        ASSERT_TRUE(PumpUntil([&] { return midRun.load(); }));
        const std::vector<std::string> during = FolderNames(folder.Path());
        EXPECT_TRUE(std::any_of(during.begin(), during.end(), IsUnfinishedImport)) << ::testing::PrintToString(during);

        HWND window = m_pDialog->Window();
        EXPECT_EQ(SendMessageA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), FALSE);
        EXPECT_TRUE(m_pDialog->BlocksSessionEnd());
        if (!RunsUnderWine()) // wine keeps no reason, and has no call that gives it
        {
            wchar_t reason[MAX_STR_BLOCKREASON] = {};
            DWORD length = MAX_STR_BLOCKREASON;
            ASSERT_TRUE(ShutdownBlockReasonQuery(window, reason, &length));
            EXPECT_EQ(std::wstring(reason), std::wstring(kEndingSessionReason.begin(), kEndingSessionReason.end()));
        }

        if (sessionEnds)
        {
            SendMessageA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
            // Nothing is pumped: the process could end now.
            EXPECT_FALSE(m_pDialog->IsRunning());
            EXPECT_FALSE(m_pDialog->BlocksSessionEnd());
            ExpectFolderAsBeforeOrWithoutOldImport(folder);
            EXPECT_FALSE(PumpUntil([&] { return !m_fake.shown.empty(); }, 200ms));
        }
        else
        {
            ASSERT_TRUE(PumpUntil([&] { return !m_fake.shown.empty(); }));
            EXPECT_EQ(m_fake.shown[0].text.substr(0, kCancelledText.size()), kCancelledText);
            EXPECT_FALSE(m_pDialog->BlocksSessionEnd());
            ExpectFolderAsBeforeOrWithoutOldImport(folder);
            EXPECT_EQ(SendMessageA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
        }
        m_pDialog.reset();
    }
}

// The findings window opens with the focus and the default on Cancel, so that Enter and
// Escape change nothing; "Add to it" is there only with a file waiting; the ranked reports
// are in the text box, whose lines end as an edit control breaks them.
TEST(FindingsDialog, CancelHasTheFocusAndIsTheDefault)
{
    for (const bool canAppend : {true, false})
    {
        SCOPED_TRACE(canAppend);
        RunFindings findings;
        findings.headline = "Converted with 1 warning";
        findings.reports.push_back({FindingsRank::Warned, "C:\\r\\a.rtf", 3, {"a warning"}});
        findings.waiting = WaitingImportText({});
        findings.canAppend = canAppend;
        HWND window = CreateFindingsDialog(nullptr, findings);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
        EXPECT_EQ(GetFocus(), GetDlgItem(window, IDCANCEL));
        EXPECT_EQ(LOWORD(SendMessageA(window, DM_GETDEFID, 0, 0)), IDCANCEL);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(window, kIdFindingsAppend)) != FALSE, canAppend);
        EXPECT_EQ(TextOf(GetDlgItem(window, kIdFindingsText)),
                  "Converted with warnings (1)\r\n    C:\\r\\a.rtf (3 records)\r\n        a warning");
        EXPECT_EQ(TextOf(GetDlgItem(window, kIdFindingsHeadline)), findings.headline);
        DestroyWindow(window);
    }
}

// Process, and Process again: the second run finds the first one's file waiting and the
// report converted before, and asks before the folder changes; Cancel leaves the import file
// and the folder's names as they were.
TEST_F(ConverterDlgTest, ARunAgainAsksAndCancelChangesNothing)
{
    CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), kReport);
    m_fake.runBatch = DefaultBatchRunner();
    m_fake.decisions = {RunDecision::Replace, RunDecision::Cancel};
    m_state.m_listReports = {folder.File("a.rtf")};
    m_state.m_strEditPath = folder.Folder();
    Open();
    Click(kIdOk);
    ASSERT_TRUE(PumpUntil([&] { return m_fake.shown.size() == 1; }));
    const std::string written = ReadBytes(folder.File("QASTOR11.TMP"));
    const std::vector<std::string> names = FolderNames(folder.Path());
    const std::size_t askedFirst = m_fake.asked.size();

    Click(kIdOk);
    ASSERT_TRUE(PumpUntil([&] { return m_fake.shown.size() == 2; }));
    ASSERT_EQ(m_fake.asked.size(), askedFirst + 1);
    EXPECT_TRUE(m_fake.asked.back().canAppend);
    EXPECT_NE(m_fake.asked.back().Text().find("has the same content as"), std::string::npos)
        << m_fake.asked.back().Text();
    EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP")), written);
    EXPECT_EQ(FolderNames(folder.Path()), names);
}

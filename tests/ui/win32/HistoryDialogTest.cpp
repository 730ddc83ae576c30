// The Windows history window's glue: what each run replaced in its own column, "Put back..."
// with its question and message, the history read anew after it, and the question's box.
// What a put-back does to the folder is tested once in tests/dialog.
#include "ui/win32/HistoryDialog.h"

#include "batch/BatchRun.h"
#include "platform/Utf16Text.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/ui/win32/Win32TestSupport.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// The list view copies the cell's text into the local buffer, so text longer than 511 characters
// comes back cut. Rows and columns count from 0.
std::string Cell(HWND list, int row, int column)
{
    wchar_t text[512] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 512;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return Utf8Of(text);
}

// The mask names the two bits to change and leaves the row's other states alone. The list view
// notifies its parent of the change, as it does when a user picks a row.
void Select(HWND list, int row)
{
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
}

TEST(HistoryDialogTest, PutBackAsksThenPutsTheFileBack)
{
    // The import file exists before the first run, so that run replaces a file that no recorded
    // run wrote. This is the case the put-back is tried on.
    const CScratchFolder folder;
    WriteBytes(folder.File("QASTOR11.TMP"), "FROM BEFORE");
    std::filesystem::copy_file(std::filesystem::path(RTF_EXAMPLES_DIR) / "HSG-220.rtf", folder.File("HSG-220.rtf"));
    BatchRequest request;
    request.reportPaths = {folder.File("HSG-220.rtf")};
    request.reportFolder = folder.Folder();
    // The same report is processed twice, so the second run has to be allowed to repeat it.
    request.allowRepeat = true;
    for (int run = 0; run < 2; ++run)
        ASSERT_TRUE(ProcessReports(request).importWritten);
    // What the folder holds after the second run: it must survive a declined question and end up
    // as the .previous file after a confirmed one.
    const std::string converted = ReadBytes(folder.File("QASTOR11.TMP"));

    std::vector<DialogQuestion> asked;
    std::vector<DialogMessage> told;
    // Captured by reference, so changing it later turns the same service from declining to
    // confirming.
    bool answer = false;
    HistoryServices services;
    services.ask = [&](HWND, const DialogQuestion& question) {
        asked.push_back(question);
        return answer;
    };
    services.presenter = [&](HWND, const DialogMessage& message) { told.push_back(message); };
    HWND window = CreateHistoryDialog(nullptr, folder.Folder(), services);
    ASSERT_NE(window, nullptr);
    HWND runs = GetDlgItem(window, kIdHistoryRuns);
    HWND putBack = GetDlgItem(window, kIdHistoryPutBack);
    ASSERT_EQ(SendMessageW(runs, LVM_GETITEMCOUNT, 0, 0), 2);
    // The newest run comes first: row 0 is the second run, and row 1 is the first, which replaced
    // "FROM BEFORE".
    const std::string replaced = Cell(runs, 1, 6);
    const std::string prefix = "an import file from before the history, kept as ";
    ASSERT_EQ(replaced.rfind(prefix, 0), 0u) << replaced;
    // The rest of the cell is the kept file's name, which the question and the new history row
    // must both repeat.
    const std::string kept = replaced.substr(prefix.size());
    EXPECT_EQ(TextOf(putBack), "&Put back...");

    // Declined: nothing changes. Confirmed: the file is back and the history read anew.
    Select(runs, 1);
    EXPECT_TRUE(IsWindowEnabled(putBack));
    // SendMessage returns only after the window has handled the click, so the question can be
    // checked right away.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(kIdHistoryPutBack, BN_CLICKED), reinterpret_cast<LPARAM>(putBack));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "Put back " + kept +
                                 "?\nQASTOR11.TMP will hold the import file from before the history again; the file "
                                 "it holds now is kept as QASTOR11.TMP.previous.");
    EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP")), converted);
    answer = true;
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(kIdHistoryPutBack, BN_CLICKED), reinterpret_cast<LPARAM>(putBack));
    // The outcome is awaited by handling messages, for at most PumpUntil's default of 10 seconds.
    // The files and rows are read only after the message has arrived.
    ASSERT_TRUE(PumpUntil([&] { return !told.empty(); }));
    EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP")), "FROM BEFORE");
    EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP.previous")), converted);
    EXPECT_EQ(told[0].icon, MessageIcon::Information);
    // The put-back is itself an entry: two runs and one restore make three rows, with the restore
    // at row 0.
    ASSERT_EQ(SendMessageW(runs, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(Cell(runs, 0, 5), "restored: put back " + kept);
    // A search that starts at -1 includes the first row, so the result 0 means that the new entry
    // is selected.
    EXPECT_EQ(SendMessageW(runs, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDCANCEL)));
    DestroyWindow(window);
}

// The question's box: OK confirms, Cancel (and so Escape) declines.
TEST(HistoryDialogTest, TheQuestionConfirmsOnlyByOk)
{
    DialogQuestion question;
    question.caption = "Put back a kept import file";
    question.text = "Put back QASTOR11.TMP.previous?";
    const QuestionAsker ask = DefaultQuestionAsker();
    for (const int command : {IDOK, IDCANCEL})
    {
        // The answerer has to exist before the question is asked, because the modal call returns
        // only once the box is answered. A new one for each command keeps its record to a single
        // dialog.
        const CModalAnswerer answerer(nullptr, {command});
        EXPECT_EQ(ask(nullptr, question), command == IDOK);
        ASSERT_EQ(answerer.Opened().size(), 1u);
        EXPECT_EQ(answerer.Opened()[0].caption, question.caption);
        // The text's control has identifier -1, which is recorded here as the 16-bit value 65535.
        EXPECT_EQ(answerer.Opened()[0].texts.at(0xFFFF), question.text);
    }
}
} // namespace

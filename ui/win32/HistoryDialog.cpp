// The history window on Windows, built from a template table like the program's other dialogs;
// the two list views take the places of two placeholders of the template, since the template
// builder knows the classic controls only. Every text goes to the list views in UTF-16. What
// "Put back..." does, and when it can, is the shared controller's; this file shows it.
#include "ui/win32/HistoryDialog.h"

#include "dialog/HistoryController.h"
#include "dialog/PutBackTexts.h"
#include "ui/win32/DialogTemplateBytes.h"
#include "ui/win32/MessageBoxIcon.h"
#include "ui/win32/Placement.h"
#include "ui/win32/WideText.h"

#include <commctrl.h>

#include <algorithm>
#include <array>

namespace
{
/// Posted by the worker's thread once a put-back has ended.
constexpr UINT kMsgPutBackEnded = WM_APP + 1;

// Positions are dialog units in the 560 by 333 box of HistoryTemplate, with a margin of 7: the
// wide controls end at 7 + 546 = 553, as Close does at 503 + 50, and the buttons end at 312 + 14 =
// 326. The rows of kIdHistoryRuns and kIdHistoryReports only reserve the rectangles that
// ListViewInPlaceOf takes over.
constexpr std::array<ControlTemplate, 6> kHistoryControls{{
    {kIdHistoryPath, ControlKind::StaticText, "", "labelHistoryPath", 7, 7, 546, 9, false},
    {kIdHistoryNote, ControlKind::StaticText, "", "labelHistoryNote", 7, 18, 546, 18, false},
    {kIdHistoryRuns, ControlKind::StaticText, "", "tableRuns", 7, 40, 546, 110, false},
    {kIdHistoryReports, ControlKind::StaticText, "", "tableReports", 7, 156, 546, 150, false},
    {kIdHistoryPutBack, ControlKind::PushButton, kPutBackCaption, "buttonPutBack", 7, 312, 60, 14, true},
    {IDCANCEL, ControlKind::DefaultPushButton, "Close", "buttonClose", 503, 312, 50, 14, true},
}};

/// One history window: the shared controller and the view it drives.
class CHistoryWindow final : public IHistoryView
{
public:
    // The controller gets *this and the restore service while it is constructed, so m_services has
    // to be declared before m_controller. There is no window yet at this point; Init supplies it
    // before it calls Open.
    CHistoryWindow(const std::string& reportFolder, HistoryServices services, bool modal)
        : m_services(std::move(services)), m_bModal(modal), m_controller(*this, reportFolder, m_services.restore)
    {}

    static INT_PTR CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void Init(HWND window);
    void ShowTable(std::optional<std::size_t> selected) override;
    void ShowPutBack(bool enabled, bool busy) override;
    bool Ask(const DialogQuestion& question) override { return m_services.ask(m_hWnd, question); }
    void Present(const DialogMessage& message) override { m_services.presenter(m_hWnd, message); }
    std::function<void()> PutBackHandOff() override
    {
        // The closure holds a copy of the handle and not `this`, so the worker's thread touches no
        // member. Posting returns at once, and the window's own thread then runs OnPutBackEnded
        // from Proc.
        HWND window = m_hWnd;
        return [window] { PostMessageW(window, kMsgPutBackEnded, 0, 0); };
    }
    void ShowReportsOf(int run);

    HWND m_hWnd = nullptr;
    HistoryServices m_services;
    // Decides both how Proc closes the window and whether WM_NCDESTROY deletes the object.
    bool m_bModal;
    CHistoryController m_controller; ///< last: it waits for a put-back before the rest goes
};

// Column 0 inserts the row and the other columns only fill it, so a row's cells must be written
// from column 0 on, and the rows in ascending order. For row 3, column 0 inserts item 3 and column
// 1 sets the text of its subitem 1.
void SetItemText(HWND list, int row, int column, const std::string& text)
{
    // Kept in a local, non-const string because pszText is a pointer to writable characters.
    std::wstring wide = Widened(text);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = wide.data();
    if (column == 0)
    {
        item.mask = LVIF_TEXT;
        item.iItem = row;
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    else
        SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

/// Puts a list view in the placeholder's place, with the same identifier.
template <std::size_t N>
HWND ListViewInPlaceOf(HWND window, int id, const std::array<std::string_view, N>& columns)
{
    HWND placeholder = GetDlgItem(window, id);
    RECT rect{};
    GetWindowRect(placeholder, &rect);
    // GetWindowRect gives screen coordinates, but a child is placed in its parent's client
    // coordinates. The 2 converts both corners of the rectangle.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    // The list view class must be registered by now, which InitListViews sees to before either
    // dialog is made. LVS_SHOWSELALWAYS keeps the selected run marked while the focus is in
    // another control.
    HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                                rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, window,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    // In the placeholder's place in the tab order too.
    SetWindowPos(list, placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Only now, since SetWindowPos above needs the placeholder as its reference. Until it is gone
    // two children share the identifier, so the code up to here works with handles rather than
    // GetDlgItem.
    DestroyWindow(placeholder);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    // The dialog gives its font to the controls of the template only; one made afterwards has to
    // be sent it.
    SendMessageW(list, WM_SETFONT, static_cast<WPARAM>(SendMessageW(window, WM_GETFONT, 0, 0)), FALSE);
    const int width = (rect.right - rect.left - 4) / static_cast<int>(N);
    for (std::size_t i = 0; i < N; ++i)
    {
        std::wstring text = Widened(columns[i]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = text.data();
        // The first column gets a double share and the others give up that extra share between
        // them, so the sum stays N shares. With N = 5 and a share of 100: 200 + 4 * (100 - 25) =
        // 600 - 100 = 500.
        column.cx = i == 0 && N > 1 ? 2 * width : width - width / static_cast<int>(N - 1);
        column.iSubItem = static_cast<int>(i);
        SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    return list;
}

/// Each column as wide as its widest text and its heading, so that no text is cut; the list
/// scrolls sideways where they are wider than it. (LVSCW_AUTOSIZE_USEHEADER alone fits a
/// column to its heading only, and the last one to the list's width.)
void FitColumns(HWND list, std::size_t columns)
{
    for (std::size_t i = 0; i < columns; ++i)
    {
        const auto column = static_cast<WPARAM>(i);
        // Fits the column to its item texts, just to read that width back on the next line; the
        // final width is set at the end of the loop.
        SendMessageW(list, LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE);
        const LRESULT texts = SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0);
        wchar_t heading[64] = {};
        LVCOLUMNW what{};
        what.mask = LVCF_TEXT;
        what.pszText = heading;
        what.cchTextMax = 64;
        SendMessageW(list, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&what));
        constexpr int kHeadingPadding = 16; // the heading's margins and its divider
        const LRESULT header =
            SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(heading)) + kHeadingPadding;
        // With texts 120 pixels wide and a heading of 70, the heading needs 70 + 16 = 86 and the
        // column becomes 120; with texts of 40 it becomes 86.
        SendMessageW(list, LVM_SETCOLUMNWIDTH, column, std::max(texts, header));
    }
}

void CHistoryWindow::Init(HWND window)
{
    // The handle and the object's pointer are stored first: the view methods that the controller
    // calls use m_hWnd, and Proc ignores notifications of the list views until DWLP_USER is set.
    m_hWnd = window;
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
    SetWindowTextW(window, Widened(kHistoryCaption).c_str());
    SetDlgItemTextW(window, kIdHistoryPath, Widened(m_controller.LogPath()).c_str());
    ListViewInPlaceOf(window, kIdHistoryRuns, CHistoryTable::kRunColumns);
    ListViewInPlaceOf(window, kIdHistoryReports, CHistoryTable::kReportColumns);
    // Comes after both list views exist, since ShowTable looks them up by identifier and fills
    // them.
    m_controller.Open();
    CentreWindow(window, GetWindow(window, GW_OWNER));
    SetFocus(GetDlgItem(window, kIdHistoryRuns));
}

void CHistoryWindow::ShowTable(std::optional<std::size_t> selected)
{
    const CHistoryTable& table = m_controller.Table();
    SetDlgItemTextW(m_hWnd, kIdHistoryNote, Widened(table.Note()).c_str());
    HWND runs = GetDlgItem(m_hWnd, kIdHistoryRuns);
    SendMessageW(runs, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t run = 0; run < table.RunCount(); ++run)
        for (std::size_t column = 0; column < CHistoryTable::kRunColumns.size(); ++column)
            SetItemText(runs, static_cast<int>(run), static_cast<int>(column), table.RunCell(run, column));
    FitColumns(runs, CHistoryTable::kRunColumns.size());
    // Empties the reports of the previous table; they stay empty when no run is selected below.
    ShowReportsOf(-1);
    if (selected)
    {
        // The list view says so (LVN_ITEMCHANGED), which fills the reports and tells the controller.
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(runs, LVM_SETITEMSTATE, *selected, reinterpret_cast<LPARAM>(&state));
        SendMessageW(runs, LVM_ENSUREVISIBLE, *selected, FALSE);
    }
}

void CHistoryWindow::ShowPutBack(bool enabled, bool busy)
{
    HWND putBack = GetDlgItem(m_hWnd, kIdHistoryPutBack);
    HWND close = GetDlgItem(m_hWnd, IDCANCEL);
    // A control that loses its use gives the focus to the runs first, so that it is not lost.
    const HWND focus = GetFocus();
    // Must precede the EnableWindow calls: a window disabled while it has the focus would leave
    // the keyboard without a usable target.
    if ((focus == putBack && !enabled) || (focus == close && busy))
        SetFocus(GetDlgItem(m_hWnd, kIdHistoryRuns));
    EnableWindow(putBack, enabled ? TRUE : FALSE);
    EnableWindow(close, busy ? FALSE : TRUE);
}

void CHistoryWindow::ShowReportsOf(int run)
{
    const CHistoryTable& table = m_controller.Table();
    HWND list = GetDlgItem(m_hWnd, kIdHistoryReports);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    // A run of -1, or one past the table, leaves the list cleared; ShowTable relies on this.
    if (run < 0 || static_cast<std::size_t>(run) >= table.RunCount())
        return;
    const auto index = static_cast<std::size_t>(run);
    for (std::size_t report = 0; report < table.ReportCount(index); ++report)
        for (std::size_t column = 0; column < CHistoryTable::kReportColumns.size(); ++column)
            SetItemText(list, static_cast<int>(report), static_cast<int>(column),
                        table.ReportCell(index, report, column));
    FitColumns(list, CHistoryTable::kReportColumns.size());
}

INT_PTR CALLBACK CHistoryWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        reinterpret_cast<CHistoryWindow*>(lParam)->Init(window);
        return FALSE; // the focus is set
    }
    // Still null for messages that arrive before WM_INITDIALOG, such as WM_SETFONT, and again
    // after WM_NCDESTROY.
    auto* self = reinterpret_cast<CHistoryWindow*>(GetWindowLongPtrW(window, DWLP_USER));
    if (self == nullptr)
        return FALSE;
    switch (message)
    {
    case WM_NOTIFY:
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == static_cast<UINT_PTR>(kIdHistoryRuns) && header->code == LVN_ITEMCHANGED)
        {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
            // LVN_ITEMCHANGED also reports changes of the focus and other states, so only the step
            // from unselected to selected counts.
            if ((change->uNewState & LVIS_SELECTED) != 0 && (change->uOldState & LVIS_SELECTED) == 0)
            {
                self->ShowReportsOf(change->iItem);
                self->m_controller.OnRunSelected(static_cast<std::size_t>(change->iItem));
            }
            else if ((change->uOldState & LVIS_SELECTED) != 0 && (change->uNewState & LVIS_SELECTED) == 0 &&
                     SendMessageW(header->hwndFrom, LVM_GETSELECTEDCOUNT, 0, 0) == 0)
                self->m_controller.OnRunSelected(std::nullopt);
            return TRUE;
        }
        break;
    }
    case kMsgPutBackEnded:
        self->m_controller.OnPutBackEnded();
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == kIdHistoryPutBack)
        {
            self->m_controller.OnPutBack();
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK)
        {
            // Checked here as well as by disabling Close, because the command can arrive without a
            // click on the button, as from Escape or the close box.
            if (self->m_controller.IsBusy())
                return TRUE; // the window stays while a put-back goes on
            // EndDialog ends the loop of DialogBoxIndirectParamW; a window from
            // CreateDialogIndirectParamW has no such loop and is destroyed directly.
            if (self->m_bModal)
                EndDialog(window, IDCANCEL);
            else
                DestroyWindow(window);
            return TRUE;
        }
        break;
    case WM_NCDESTROY:
        // The last message a window gets. The pointer is cleared before the object may be deleted,
        // so that nothing can reach it through the window afterwards.
        SetWindowLongPtrW(window, DWLP_USER, 0);
        if (!self->m_bModal)
            delete self; // a window of CreateHistoryDialog owns its object
        break;
    default:
        break;
    }
    return FALSE;
}

std::vector<WORD> HistoryTemplate()
{
    const DialogTemplate box{0, kHistoryCaption, 560, 333, kHistoryControls};
    return BuildDialogTemplate(box, DialogFrame{});
}

void InitListViews()
{
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
}
} // namespace

QuestionAsker DefaultQuestionAsker()
{
    // True for OK alone: Cancel, Escape and a box that could not be shown all count as a refusal.
    return [](HWND owner, const DialogQuestion& question) {
        return MessageBoxW(owner, Widened(question.text).c_str(), Widened(question.caption).c_str(),
                           MB_OKCANCEL | MB_DEFBUTTON2 | MessageBoxIcon(question.icon)) == IDOK;
    };
}

HWND CreateHistoryDialog(HWND owner, const std::string& reportFolder, HistoryServices services)
{
    InitListViews();
    const std::vector<WORD> bytes = HistoryTemplate();
    // Made with new because the window outlives this call; once Init has stored the pointer,
    // WM_NCDESTROY frees it.
    auto* history = new CHistoryWindow(reportFolder, std::move(services), false);
    HWND window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                             owner, CHistoryWindow::Proc, reinterpret_cast<LPARAM>(history));
    if (window == nullptr)
        delete history;
    return window;
}

void ShowFolderHistory(HWND owner, const std::string& reportFolder)
{
    InitListViews();
    // Can live on the stack, as DialogBoxIndirectParamW returns only after the window has closed;
    // with modal true, Proc never deletes it.
    CHistoryWindow history(reportFolder, HistoryServices{}, true);
    const std::vector<WORD> bytes = HistoryTemplate();
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), owner,
                            CHistoryWindow::Proc, reinterpret_cast<LPARAM>(&history));
}

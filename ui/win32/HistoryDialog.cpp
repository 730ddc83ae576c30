// The history window on Windows, built from a template table like the program's other dialogs;
// the two list views take the places of two placeholders of the template, since the template
// builder knows the classic controls only. Every text goes to the list views in UTF-16.
#include "ui/win32/HistoryDialog.h"

#include "ui/win32/DialogTemplateBytes.h"
#include "ui/win32/Placement.h"
#include "ui/win32/WideText.h"

#include <commctrl.h>

#include <array>

namespace
{
constexpr std::array<ControlTemplate, 5> kHistoryControls{{
    {kIdHistoryPath, ControlKind::StaticText, "", "labelHistoryPath", 7, 7, 426, 9, false},
    {kIdHistoryNote, ControlKind::StaticText, "", "labelHistoryNote", 7, 18, 426, 18, false},
    {kIdHistoryRuns, ControlKind::StaticText, "", "tableRuns", 7, 40, 426, 110, false},
    {kIdHistoryReports, ControlKind::StaticText, "", "tableReports", 7, 156, 426, 150, false},
    {IDCANCEL, ControlKind::DefaultPushButton, "Close", "buttonClose", 383, 312, 50, 14, true},
}};

struct SHistory
{
    const CHistoryTable* table;
    const std::string* path;
};

const CHistoryTable& TableOf(HWND window)
{
    return *reinterpret_cast<const CHistoryTable*>(GetWindowLongPtrW(window, DWLP_USER));
}

void SetItemText(HWND list, int row, int column, const std::string& text)
{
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
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    DestroyWindow(placeholder);
    HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                                rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, window,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    SendMessageW(list, WM_SETFONT, static_cast<WPARAM>(SendMessageW(window, WM_GETFONT, 0, 0)), FALSE);
    const int width = (rect.right - rect.left - 4) / static_cast<int>(N);
    for (std::size_t i = 0; i < N; ++i)
    {
        std::wstring text = Widened(columns[i]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = text.data();
        column.cx = i == 0 && N > 1 ? 2 * width : width - width / static_cast<int>(N - 1);
        column.iSubItem = static_cast<int>(i);
        SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    return list;
}

/// Each column as wide as its widest text or its heading, so that no text is cut.
void FitColumns(HWND list, std::size_t columns)
{
    for (std::size_t i = 0; i < columns; ++i)
        SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), LVSCW_AUTOSIZE_USEHEADER);
}

void ShowReportsOf(HWND window, int run)
{
    const CHistoryTable& table = TableOf(window);
    HWND list = GetDlgItem(window, kIdHistoryReports);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    if (run < 0 || static_cast<std::size_t>(run) >= table.RunCount())
        return;
    const auto index = static_cast<std::size_t>(run);
    for (std::size_t report = 0; report < table.ReportCount(index); ++report)
        for (std::size_t column = 0; column < CHistoryTable::kReportColumns.size(); ++column)
            SetItemText(list, static_cast<int>(report), static_cast<int>(column),
                        table.ReportCell(index, report, column));
    FitColumns(list, CHistoryTable::kReportColumns.size());
}

INT_PTR CALLBACK HistoryProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
    {
        const auto* history = reinterpret_cast<const SHistory*>(lParam);
        const CHistoryTable& table = *history->table;
        SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(&table));
        SetWindowTextW(window, Widened(kHistoryCaption).c_str());
        SetDlgItemTextW(window, kIdHistoryPath, Widened(*history->path).c_str());
        SetDlgItemTextW(window, kIdHistoryNote, Widened(table.Note()).c_str());
        HWND runs = ListViewInPlaceOf(window, kIdHistoryRuns, CHistoryTable::kRunColumns);
        ListViewInPlaceOf(window, kIdHistoryReports, CHistoryTable::kReportColumns);
        for (std::size_t run = 0; run < table.RunCount(); ++run)
            for (std::size_t column = 0; column < CHistoryTable::kRunColumns.size(); ++column)
                SetItemText(runs, static_cast<int>(run), static_cast<int>(column), table.RunCell(run, column));
        FitColumns(runs, CHistoryTable::kRunColumns.size());
        if (table.RunCount() > 0)
        {
            LVITEMW state{};
            state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            state.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageW(runs, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
        }
        CentreWindow(window, GetWindow(window, GW_OWNER));
        SetFocus(runs);
        return FALSE; // the focus is set
    }
    case WM_NOTIFY:
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == static_cast<UINT_PTR>(kIdHistoryRuns) && header->code == LVN_ITEMCHANGED)
        {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
            if ((change->uNewState & LVIS_SELECTED) != 0 && (change->uOldState & LVIS_SELECTED) == 0)
                ShowReportsOf(window, change->iItem);
            return TRUE;
        }
        break;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK)
        {
            EndDialog(window, IDCANCEL);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

std::vector<WORD> HistoryTemplate()
{
    const DialogTemplate box{0, kHistoryCaption, 440, 333, kHistoryControls};
    return BuildDialogTemplate(box, DialogFrame{});
}

void InitListViews()
{
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
}
} // namespace

HWND CreateHistoryDialog(HWND owner, const CHistoryTable& table, const std::string& logPath)
{
    InitListViews();
    const std::vector<WORD> bytes = HistoryTemplate();
    // The dialog reads what it shows while it is made; later only the table, for the reports.
    const SHistory history{&table, &logPath};
    return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), owner,
                                      HistoryProc, reinterpret_cast<LPARAM>(&history));
}

void ShowFolderHistory(HWND owner, const std::string& reportFolder)
{
    InitListViews();
    const CHistoryTable table = ReadFolderHistory(reportFolder);
    const std::string path = FolderHistoryPath(reportFolder);
    const SHistory history{&table, &path};
    const std::vector<WORD> bytes = HistoryTemplate();
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), owner,
                            HistoryProc, reinterpret_cast<LPARAM>(&history));
}

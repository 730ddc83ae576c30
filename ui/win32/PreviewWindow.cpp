// The preview window on Windows: a dialog from a template table for the note and the
// buttons, with a ListView of the report view made in it, virtual (LVS_OWNERDATA): the
// ListView asks for each visible cell, which the shared model makes on demand, so a table of
// 100,000 rows opens at once. Texts go to the system as UTF-16.
#include "ui/win32/PreviewWindow.h"

#include "ui/win32/DetailsBox.h"
#include "ui/win32/DialogTemplateBytes.h"
#include "ui/win32/Placement.h"
#include "ui/win32/WideText.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{
// The table is missing here because MakeTable creates it at run time. Positions are in dialog
// units and fit the 540 by 321 of ShowPreviewWindow with a margin of 7: 7 + 526 + 7 = 540 across,
// 300 + 14 + 7 = 321 down. Close has the identifier IDCANCEL, so Escape and the close box arrive
// as the same command.
constexpr std::array<ControlTemplate, 4> kPreviewControls{{
    {kIdPreviewNote, ControlKind::StaticText, "", "staticPreviewNote", 7, 7, 526, 40, false},
    {kIdPreviewCopy, ControlKind::PushButton, "&Copy", "buttonCopy", 7, 300, 60, 14, true},
    {kIdPreviewSaveCsv, ControlKind::PushButton, "Save as C&SV...", "buttonSaveCsv", 72, 300, 70, 14, true},
    {IDCANCEL, ControlKind::PushButton, "Close", "buttonClose", 483, 300, 50, 14, true},
}};

/// How many rows the column widths are measured from: the heading and the first rows.
constexpr std::size_t kMeasuredRows = 200;

/// The light colours of marked rows (BGR); the icon in the first column says the same.
constexpr COLORREF kWarningColour = RGB(255, 243, 205);
constexpr COLORREF kOutOfToleranceColour = RGB(248, 215, 218);

// State of one open preview. It lives on the stack of ShowPreviewWindow while the modal loop runs,
// and the dialog procedure reaches it through DWLP_USER. The model and the services are borrowed
// from the caller.
struct SPreview
{
    const CPreviewModel* preview;
    const DialogServices* services;
    HWND table = nullptr;
    HIMAGELIST images = nullptr;
    std::wstring cell; ///< the text last handed to the ListView, which reads it after the call
    int noteHeight = 0;
};

// Null until WM_INITDIALOG has stored the pointer, so a handler of messages that can come earlier
// has to check it.
SPreview* PreviewOf(HWND window)
{
    return reinterpret_cast<SPreview*>(GetWindowLongPtrW(window, DWLP_USER));
}

// The selected rows in ascending order, empty when nothing is selected. Each search starts after
// the item it is given, so -1 begins at row 0, and a result of -1 ends the loop.
std::vector<std::size_t> SelectedRows(HWND table)
{
    std::vector<std::size_t> rows;
    for (int item = ListView_GetNextItem(table, -1, LVNI_SELECTED); item >= 0;
         item = ListView_GetNextItem(table, item, LVNI_SELECTED))
        rows.push_back(static_cast<std::size_t>(item));
    return rows;
}

void Copy(HWND window, const SPreview& preview)
{
    if (!CopyTextToClipboard(window, preview.preview->CopyText(SelectedRows(preview.table))))
        MessageBoxW(window, L"The table could not be put on the clipboard.", L"RTF2Qastor11", MB_OK | MB_ICONWARNING);
}

void SaveCsv(HWND window, const SPreview& preview)
{
    const auto& choose = preview.services->picker.chooseCsvFile;
    const std::string suggested = preview.preview->SuggestedCsvPath();
    const std::string path = choose ? choose(window, suggested) : ChooseCsvFileByDialog(window, suggested);
    if (path.empty())
        return;
    if (const std::optional<DialogMessage> message = preview.preview->SaveCsv(path, preview.services->csvFormat))
        preview.services->presenter(window, *message);
}

/// The note's height for the window's width, so that every line of it shows.
int NoteHeight(HWND note, int width)
{
    // A fresh DC carries the system's default font, so the note's own font is selected first;
    // otherwise the height would be measured for other letters.
    HDC dc = GetDC(note);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(note, WM_GETFONT, 0, 0));
    const HGDIOBJ old = SelectObject(dc, font);
    RECT rect{0, 0, width, 0};
    const int length = GetWindowTextLengthW(note);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(note, text.data(), length + 1);
    // DT_CALCRECT draws nothing: it wraps the text at the width of rect and sets the bottom to the
    // height needed.
    DrawTextW(dc, text.c_str(), length, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(note, dc);
    return rect.bottom;
}

// Places everything from the client area's current size; the table gets what the note and the
// buttons leave. With a client height of 600, a margin of 12, a button height of 23 and a note of
// 40 pixels, the buttons start at 600 - 12 - 23 = 565, the table at 12 + 40 + 6 = 58, and it is
// 565 - 12 - 58 = 495 high.
void Layout(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    RECT unit{0, 0, 7, 14};
    MapDialogRect(window, &unit); // the margin and a button's height
    const int margin = unit.right;
    const int buttonHeight = unit.bottom;
    const int width = client.right - 2 * margin;
    HWND note = GetDlgItem(window, kIdPreviewNote);
    const int noteHeight = NoteHeight(note, width);
    MoveWindow(note, margin, margin, width, noteHeight, TRUE);
    const int buttonsTop = client.bottom - margin - buttonHeight;
    const int tableTop = margin + noteHeight + margin / 2;
    // In a low window or under a long note the difference falls below zero, and the table then
    // gets the height 0.
    MoveWindow(GetDlgItem(window, kIdPreviewTable), margin, tableTop, width,
               std::max(0, buttonsTop - margin - tableTop), TRUE);
    for (const int id : {kIdPreviewCopy, kIdPreviewSaveCsv, IDCANCEL})
    {
        HWND button = GetDlgItem(window, id);
        RECT rect{};
        GetWindowRect(button, &rect);
        MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&rect), 2);
        const int x = id == IDCANCEL ? client.right - margin - (rect.right - rect.left) : rect.left;
        MoveWindow(button, x, buttonsTop, rect.right - rect.left, buttonHeight, TRUE);
    }
}

// Creates the ListView with a placeholder size, then its icons, columns and row count. It has to
// run before Layout, which gives the table its real place.
void MakeTable(HWND window, SPreview& preview)
{
    const CPreviewModel& model = *preview.preview;
    preview.table = CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, 0, 0, 100, 100, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdPreviewTable)), GetModuleHandleW(nullptr), nullptr);
    // The font comes before the columns, because LVM_GETSTRINGWIDTHW measures with the control's
    // current font.
    SendMessageW(preview.table, WM_SETFONT, static_cast<WPARAM>(SendMessageW(window, WM_GETFONT, 0, 0)), FALSE);
    ListView_SetExtendedListViewStyle(preview.table, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    // The marks' icons: a warning, and an error sign for a value out of tolerance.
    const int iconSize = GetSystemMetrics(SM_CXSMICON);
    preview.images = ImageList_Create(iconSize, GetSystemMetrics(SM_CYSMICON), ILC_COLOR32 | ILC_MASK, 2, 0);
    // The order of adding gives the image indexes that OnTableNotify answers with: 0 for the
    // warning, 1 for the error sign.
    ImageList_AddIcon(preview.images, LoadIconA(nullptr, IDI_WARNING));
    ImageList_AddIcon(preview.images, LoadIconA(nullptr, IDI_ERROR));
    ListView_SetImageList(preview.table, preview.images, LVSIL_SMALL);

    // Measuring makes the cells' texts, so its cost is bounded: with 100,000 rows and 10 columns,
    // 200 * 10 = 2,000 cells are made instead of 1,000,000. A wider text further down does not
    // widen its column.
    const std::size_t measured = std::min(model.RowCount(), kMeasuredRows);
    for (std::size_t column = 0; column < model.ColumnCount(); ++column)
    {
        const std::wstring name = Widened(model.ColumnName(column));
        const auto textWidth = [&](const std::wstring& text) {
            return static_cast<int>(
                SendMessageW(preview.table, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
        };
        int width = textWidth(name);
        for (std::size_t row = 0; row < measured; ++row)
            width = std::max(width, textWidth(Widened(model.Cell(row, column))));
        LVCOLUMNW entry{};
        entry.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        entry.fmt = column > 0 && model.IsNumberColumn(column) ? LVCFMT_RIGHT : LVCFMT_LEFT;
        // The measured width is that of the bare text, and a column exactly that wide would cut it
        // off, so 16 pixels are added. The first column also holds the icon: a text of 50 with an
        // icon of 16 gives 50 + 16 + 20 = 86.
        entry.cx = width + 16 + (column == 0 ? iconSize + 4 : 0);
        entry.pszText = const_cast<wchar_t*>(name.c_str());
        SendMessageW(preview.table, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&entry));
    }
    // For a virtual list this stores no rows; it sets the range of row numbers the ListView will
    // ask for through LVN_GETDISPINFOW.
    ListView_SetItemCountEx(preview.table, static_cast<int>(model.RowCount()), LVSICF_NOSCROLL);
}

LRESULT OnTableNotify(HWND window, SPreview& preview, NMHDR& header)
{
    const CPreviewModel& model = *preview.preview;
    switch (header.code)
    {
    case LVN_GETDISPINFOW:
    {
        LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(header).item;
        const auto row = static_cast<std::size_t>(item.iItem);
        if (row >= model.RowCount())
            return 0;
        // The buffer is the ListView's, and cchTextMax counts the terminator too: with 260, at
        // most 259 characters are copied and a longer text is cut. With 0 there would be no room
        // for the terminator, and the subtraction below would wrap around to a huge count.
        if ((item.mask & LVIF_TEXT) != 0 && item.cchTextMax > 0)
        {
            preview.cell = Widened(model.Cell(row, static_cast<std::size_t>(item.iSubItem)));
            const std::size_t count = std::min(preview.cell.size(), static_cast<std::size_t>(item.cchTextMax - 1));
            std::copy_n(preview.cell.begin(), count, item.pszText);
            item.pszText[count] = L'\0';
        }
        if ((item.mask & LVIF_IMAGE) != 0)
        {
            const PreviewMark mark = model.Mark(row);
            item.iImage = mark == PreviewMark::Warning ? 0 : mark == PreviewMark::OutOfTolerance ? 1 : I_IMAGENONE;
        }
        return 0;
    }
    case NM_CUSTOMDRAW:
    {
        auto& draw = reinterpret_cast<NMLVCUSTOMDRAW&>(header);
        // The item stages are sent only when this first stage asks for them; without this answer
        // no row would be coloured.
        if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
        {
            const PreviewMark mark = model.Mark(static_cast<std::size_t>(draw.nmcd.dwItemSpec));
            if (mark != PreviewMark::None)
            {
                draw.clrTextBk = mark == PreviewMark::Warning ? kWarningColour : kOutOfToleranceColour;
                draw.clrText = RGB(0, 0, 0);
            }
        }
        return CDRF_DODEFAULT;
    }
    case LVN_KEYDOWN:
    {
        const auto& key = reinterpret_cast<NMLVKEYDOWN&>(header);
        if (key.wVKey == 'C' && (GetKeyState(VK_CONTROL) & 0x8000) != 0)
            Copy(window, preview);
        return 0;
    }
    default:
        return 0;
    }
}

INT_PTR CALLBACK PreviewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
    {
        auto* preview = reinterpret_cast<SPreview*>(lParam);
        // Stored before the table is made, because creating and filling it can already send
        // WM_NOTIFY, whose handler needs the state.
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        SetWindowTextW(window, Widened(preview->preview->Title()).c_str());
        SetWindowTextW(GetDlgItem(window, kIdPreviewNote), Widened(preview->preview->Note()).c_str());
        MakeTable(window, *preview);
        Layout(window);
        CentreWindow(window, GetWindow(window, GW_OWNER));
        SetFocus(preview->table);
        return FALSE; // the focus is set
    }
    case WM_SIZE:
        Layout(window);
        return TRUE;
    case WM_GETMINMAXINFO:
    {
        RECT smallest{0, 0, 200, 120};
        MapDialogRect(window, &smallest);
        auto& info = *reinterpret_cast<MINMAXINFO*>(lParam);
        info.ptMinTrackSize = POINT{smallest.right, smallest.bottom};
        return TRUE;
    }
    case WM_NOTIFY:
    {
        auto& header = *reinterpret_cast<NMHDR*>(lParam);
        SPreview* preview = PreviewOf(window);
        if (preview == nullptr || header.idFrom != static_cast<UINT_PTR>(kIdPreviewTable))
            return FALSE;
        // A dialog procedure's return value only tells whether the message was handled; the answer
        // for the ListView goes through DWLP_MSGRESULT. Without it the request for item stages in
        // custom drawing would be lost.
        SetWindowLongPtrW(window, DWLP_MSGRESULT, OnTableNotify(window, *preview, header));
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam))
        {
        case IDCANCEL: // Close, Escape and the close box
            EndDialog(window, IDCANCEL);
            return TRUE;
        case kIdPreviewCopy:
            Copy(window, *PreviewOf(window));
            return TRUE;
        case kIdPreviewSaveCsv:
            SaveCsv(window, *PreviewOf(window));
            return TRUE;
        default:
            return TRUE; // Enter (command 1) does not close the window
        }
    case WM_DESTROY:
        if (SPreview* preview = PreviewOf(window); preview != nullptr && preview->images != nullptr)
        {
            ImageList_Destroy(preview->images);
            preview->images = nullptr;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
} // namespace

// The template's bytes and the state are locals handed over by address. That works because
// DialogBoxIndirectParamW returns only once the dialog has closed.
void ShowPreviewWindow(HWND owner, const CPreviewModel& preview, const DialogServices& services)
{
    const std::string title = preview.Title(); // the template's caption views it
    const DialogTemplate window{0, title, 540, 321, kPreviewControls};
    DialogFrame frame;
    frame.extraStyle = WS_THICKFRAME | WS_MAXIMIZEBOX;
    const std::vector<WORD> bytes = BuildDialogTemplate(window, frame);
    SPreview state{&preview, &services, nullptr, nullptr, {}, 0};
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), owner,
                            PreviewProc, reinterpret_cast<LPARAM>(&state));
}

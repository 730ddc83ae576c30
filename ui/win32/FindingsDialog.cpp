// The findings window on Windows, built from a template table like the program's other
// dialogs. The ranked reports go into a read-only multiline edit made in its placeholder's
// place: without ES_AUTOHSCROLL its lines wrap, and without ES_WANTRETURN Enter in it presses
// the default button, Cancel, as everywhere else in the window.
#include "ui/win32/FindingsDialog.h"

#include "ui/win32/DialogTemplateBytes.h"
#include "ui/win32/Placement.h"
#include "ui/win32/WideText.h"

#include <array>
#include <string>
#include <vector>

namespace
{
constexpr std::array<ControlTemplate, 7> kFindingsControls{{
    {kIdFindingsHeadline, ControlKind::StaticText, "", "labelFindingsHeadline", 7, 7, 346, 18, false},
    {kIdFindingsText, ControlKind::StaticText, "", "textFindings", 7, 28, 346, 138, false},
    {kIdFindingsWaiting, ControlKind::StaticText, "", "labelFindingsWaiting", 7, 171, 346, 18, false},
    {kIdFindingsChoices, ControlKind::StaticText, "", "labelFindingsChoices", 7, 193, 346, 28, false},
    {kIdFindingsReplace, ControlKind::PushButton, kReplaceCaption, "buttonReplace", 194, 229, 50, 14, true},
    {kIdFindingsAppend, ControlKind::PushButton, kAppendCaption, "buttonAppend", 250, 229, 50, 14, true},
    {IDCANCEL, ControlKind::DefaultPushButton, kKeepCaption, "buttonCancel", 306, 229, 50, 14, true},
}};

/// The text with CR LF line ends, as an edit control breaks lines.
std::wstring WithCrLf(const std::string& text)
{
    std::wstring wide;
    for (const wchar_t c : Widened(text))
    {
        if (c == L'\n')
            wide += L'\r';
        wide += c;
    }
    return wide;
}

/// Puts the read-only edit of the ranked reports in its placeholder's place, after the
/// headline in the tab order.
HWND EditInPlaceOf(HWND window, int id)
{
    HWND placeholder = GetDlgItem(window, id);
    RECT rect{};
    GetWindowRect(placeholder, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    DestroyWindow(placeholder);
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY, rect.left,
                                rect.top, rect.right - rect.left, rect.bottom - rect.top, window,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(edit, WM_SETFONT, static_cast<WPARAM>(SendMessageW(window, WM_GETFONT, 0, 0)), FALSE);
    SetWindowPos(edit, GetDlgItem(window, kIdFindingsHeadline), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return edit;
}

/// The headline in the bold form of the dialog's font, which the window deletes as it goes.
void MakeBold(HWND window, HWND label)
{
    LOGFONTW font{};
    if (GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font) == 0)
        return;
    font.lfWeight = FW_BOLD;
    HFONT bold = CreateFontIndirectW(&font);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(bold), FALSE);
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(bold));
}

INT_PTR CALLBACK FindingsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
    {
        const auto& findings = *reinterpret_cast<const RunFindings*>(lParam);
        SetWindowTextW(window, Widened(kFindingsCaption).c_str());
        SetDlgItemTextW(window, kIdFindingsHeadline, Widened(findings.headline).c_str());
        MakeBold(window, GetDlgItem(window, kIdFindingsHeadline));
        SetWindowTextW(EditInPlaceOf(window, kIdFindingsText), WithCrLf(findings.Text()).c_str());
        SetDlgItemTextW(window, kIdFindingsWaiting, Widened(findings.waiting).c_str());
        SetDlgItemTextW(window, kIdFindingsChoices, Widened(kFindingsChoicesText).c_str());
        EnableWindow(GetDlgItem(window, kIdFindingsAppend), findings.canAppend ? TRUE : FALSE);
        SendMessageW(window, DM_SETDEFID, IDCANCEL, 0);
        CentreWindow(window, GetWindow(window, GW_OWNER));
        SetFocus(GetDlgItem(window, IDCANCEL));
        return FALSE; // the focus is set
    }
    case WM_COMMAND:
        switch (LOWORD(wParam))
        {
        case kIdFindingsReplace:
        case kIdFindingsAppend:
            EndDialog(window, LOWORD(wParam));
            return TRUE;
        case IDOK: // Enter where no button is the default
        case IDCANCEL:
            EndDialog(window, IDCANCEL);
            return TRUE;
        default:
            break;
        }
        break;
    case WM_DESTROY:
        if (const auto bold = reinterpret_cast<HFONT>(GetWindowLongPtrW(window, DWLP_USER)); bold != nullptr)
            DeleteObject(bold);
        break;
    default:
        break;
    }
    return FALSE;
}

std::vector<WORD> FindingsTemplate()
{
    const DialogTemplate box{0, kFindingsCaption, 360, 250, kFindingsControls};
    return BuildDialogTemplate(box, DialogFrame{});
}
} // namespace

HWND CreateFindingsDialog(HWND owner, const RunFindings& findings)
{
    const std::vector<WORD> bytes = FindingsTemplate();
    return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), owner,
                                      FindingsProc, reinterpret_cast<LPARAM>(&findings));
}

RunDecision AskFindings(HWND owner, const RunFindings& findings)
{
    const std::vector<WORD> bytes = FindingsTemplate();
    const INT_PTR chosen =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), owner,
                                FindingsProc, reinterpret_cast<LPARAM>(&findings));
    if (chosen == kIdFindingsReplace)
        return RunDecision::Replace;
    if (chosen == kIdFindingsAppend)
        return RunDecision::Append;
    return RunDecision::Cancel;
}

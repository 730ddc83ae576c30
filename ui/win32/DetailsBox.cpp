// The details box is built from a template table like the program's other dialogs. Its one
// read-only field holds the message's text, then the details, with CR LF line ends; the box
// is made as wide as its longest line, as far as the screen allows, and as tall as its lines
// need, so that a line is wrapped only when the screen is too narrow for it, and then at a
// space only, never inside a path or at a hyphen. "Copy" puts the same text on the clipboard.
#include "ui/win32/DetailsBox.h"

#include "ui/win32/DialogTemplateBytes.h"
#include "ui/win32/MessageBoxIcon.h"
#include "ui/win32/Placement.h"
#include "ui/win32/WideText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace
{
// ShowDetailsBox joins the message's parts once, into an SDetails on its own stack, and passes
// that struct's address to the modal dialog as creation parameter. DetailsProc keeps the pointer
// in DWLP_USER, from which the Copy command reads it, so the field and the clipboard get the same
// string. The call blocks until EndDialog, which keeps the struct and the caller's message alive
// for as long as the box can use them.
constexpr std::array<ControlTemplate, 3> kDetailsControls{{
    {kIdDetailsText, ControlKind::Edit, "", "editDetails", 7, 7, 326, 180, true},
    {kIdDetailsCopy, ControlKind::PushButton, "Copy", "buttonCopy", 222, 194, 50, 14, true},
    {IDOK, ControlKind::DefaultPushButton, "OK", "buttonOk", 283, 194, 50, 14, true},
}};

// The message is borrowed and serves for captions; the joined text is owned here.
struct SDetails
{
    const DialogMessage* message;
    std::string text;
};

std::string WholeText(const DialogMessage& message)
{
    if (message.details.empty())
        return WithCrLf(message.text);
    return WithCrLf(message.text + "\n\nDetails:\n" + message.details);
}

/// Where the field may wrap a line: at spaces only, so that a hyphen ("-TOL") or a path's
/// separator never ends a line; only a word wider than the whole field is broken within.
int CALLBACK BreakAtSpaces(LPWSTR text, int current, int length, int action)
{
    switch (action)
    {
    case WB_ISDELIMITER:
        return current < length && text[current] == L' ' ? TRUE : FALSE;
    case WB_LEFT:
    {
        int at = current > 0 ? current - 1 : 0;
        while (at > 0 && text[at] == L' ')
            --at;
        while (at > 0 && text[at - 1] != L' ')
            --at;
        return at;
    }
    case WB_RIGHT:
    default:
    {
        int at = current;
        while (at < length && text[at] != L' ')
            ++at;
        while (at < length && text[at] == L' ')
            ++at;
        return at;
    }
    }
}

/// A read-only field that wraps its lines, in the place of the template's one (whose edit
/// style scrolls sideways instead, a style an edit takes only when it is made).
HWND WrappingFieldInPlaceOf(HWND window, HWND placeholder)
{
    RECT rect{};
    GetWindowRect(placeholder, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    HWND field = CreateWindowExW(
        WS_EX_CLIENTEDGE, L"EDIT", L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, rect.left,
        rect.top, rect.right - rect.left, rect.bottom - rect.top, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdDetailsText)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(field, WM_SETFONT, static_cast<WPARAM>(SendMessageW(window, WM_GETFONT, 0, 0)), FALSE);
    SetWindowPos(field, placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); // its tab place
    DestroyWindow(placeholder);
    return field;
}

/// Moves the control by (dx, dy) and makes it (dw, dh) larger, in the dialog's client pixels.
void Shift(HWND control, int dx, int dy, int dw, int dh)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    MoveWindow(control, rect.left + dx, rect.top + dy, rect.right - rect.left + dw, rect.bottom - rect.top + dh, TRUE);
}

// The box grows until its field holds the longest line whole, as far as the screen allows, and
// then takes the height its lines need: a line wider than that wraps at a space, never at a
// hyphen or a path's separator (BreakAtSpaces).
void FitToText(HWND window, const std::wstring& text)
{
    HWND field = GetDlgItem(window, kIdDetailsText);
    HDC dc = GetDC(field);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(field, WM_GETFONT, 0, 0)));
    LONG widest = 0;
    int lines = 0;
    for (std::size_t start = 0; start <= text.size(); ++lines)
    {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        std::size_t length = end - start;
        if (length > 0 && text[end - 1] == L'\r')
            --length;
        SIZE size{};
        if (length > 0 && GetTextExtentPoint32W(dc, text.data() + start, static_cast<int>(length), &size))
            widest = std::max(widest, size.cx);
        start = end + 1;
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(field, dc);

    RECT outer{};
    RECT inner{};
    RECT box{};
    GetWindowRect(field, &outer);
    GetClientRect(field, &inner);
    GetWindowRect(window, &box);
    const DWORD margins = static_cast<DWORD>(SendMessageW(field, EM_GETMARGINS, 0, 0));
    // What the field needs besides its text: its frame, its margins, the scroll bars, a caret.
    const int frameWidth = (outer.right - outer.left) - (inner.right - inner.left) + LOWORD(margins) + HIWORD(margins) +
                           GetSystemMetrics(SM_CXVSCROLL) + 4;
    const int frameHeight = (outer.bottom - outer.top) - (inner.bottom - inner.top) + 4;
    const int fieldWidth = outer.right - outer.left;
    const int fieldHeight = outer.bottom - outer.top;

    MONITORINFO monitor{sizeof monitor, {}, {}, 0};
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const int roomWidth = (monitor.rcWork.right - monitor.rcWork.left) * 9 / 10 - (box.right - box.left - fieldWidth);
    const int roomHeight = (monitor.rcWork.bottom - monitor.rcWork.top) * 8 / 10 - (box.bottom - box.top - fieldHeight);
    constexpr int kFewestLines = 4;
    const int wantWidth =
        std::clamp(static_cast<int>(widest) + frameWidth, fieldWidth, std::max(fieldWidth, roomWidth));
    const int lineHeight = static_cast<int>(metrics.tmHeight);
    const int dw = wantWidth - fieldWidth;
    SetWindowPos(window, nullptr, 0, 0, box.right - box.left + dw, box.bottom - box.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Shift(field, 0, 0, dw, 0);
    Shift(GetDlgItem(window, kIdDetailsCopy), dw, 0, 0, 0);
    Shift(GetDlgItem(window, IDOK), dw, 0, 0, 0);

    // The lines as the field wraps them at its new width.
    const int wrapped = static_cast<int>(SendMessageW(field, EM_GETLINECOUNT, 0, 0));
    const int dh =
        std::clamp(std::max(std::max(lines, wrapped), kFewestLines) * lineHeight + frameHeight,
                   std::min(fieldHeight, frameHeight + kFewestLines * lineHeight), std::max(fieldHeight, roomHeight)) -
        fieldHeight;
    SetWindowPos(window, nullptr, 0, 0, box.right - box.left + dw, box.bottom - box.top + dh,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Shift(field, 0, 0, 0, dh);
    Shift(GetDlgItem(window, kIdDetailsCopy), 0, dh, 0, 0);
    Shift(GetDlgItem(window, IDOK), 0, dh, 0, 0);
}

INT_PTR CALLBACK DetailsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
    {
        auto* details = reinterpret_cast<SDetails*>(lParam);
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        SetWindowTextW(window, Widened(details->message->caption).c_str());
        HWND field = WrappingFieldInPlaceOf(window, GetDlgItem(window, kIdDetailsText));
        SendMessageW(field, EM_SETLIMITTEXT, 0, 0);
        SendMessageW(field, EM_SETWORDBREAKPROC, 0, reinterpret_cast<LPARAM>(&BreakAtSpaces));
        const std::wstring text = Widened(details->text);
        SetWindowTextW(field, text.c_str());
        FitToText(window, text);
        CentreWindow(window, GetWindow(window, GW_OWNER));
        SetFocus(GetDlgItem(window, IDOK));
        return FALSE; // the focus is set
    }
    case WM_COMMAND:
        switch (LOWORD(wParam))
        {
        case IDOK:
        case IDCANCEL:
            EndDialog(window, LOWORD(wParam));
            return TRUE;
        case kIdDetailsCopy:
        {
            const auto* details = reinterpret_cast<const SDetails*>(GetWindowLongPtrA(window, DWLP_USER));
            if (!CopyTextToClipboard(window, details->text))
                MessageBoxW(window, L"The text could not be put on the clipboard.",
                            Widened(details->message->caption).c_str(), MB_OK | MB_ICONWARNING);
            return TRUE;
        }
        default:
            break;
        }
        break;
    default:
        break;
    }
    return FALSE;
}
} // namespace

bool HasLongLine(std::string_view text)
{
    std::size_t characters = 0;
    for (const char c : text)
    {
        if (c == '\n')
            characters = 0;
        else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++characters > kMessageBoxLineLimit)
            return true;
    }
    return false;
}

// Looks back in the input, not in the result, so an existing CR LF is kept and a second pass
// changes nothing: "a\nb\r\nc" becomes "a\r\nb\r\nc". A lone CR stays as it is.
std::string WithCrLf(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            result += '\r';
        result += text[i];
    }
    return result;
}

bool CopyTextToClipboard(HWND owner, const std::string& text)
{
    if (!OpenClipboard(owner))
        return false;
    bool copied = false;
    // Emptying comes before SetClipboardData and makes the owner window the clipboard's owner. If
    // a later step fails, the former contents are already gone.
    if (EmptyClipboard())
    {
        // As UTF-16, from which the system gives the other text forms to whoever asks.
        const std::wstring wide = Widened(text);
        // The clipboard requires movable memory, and the extra character is the terminating NUL.
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t)); memory != nullptr)
        {
            if (void* bytes = GlobalLock(memory); bytes != nullptr)
            {
                std::memcpy(bytes, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
                GlobalUnlock(memory);
                copied = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            }
            if (!copied)
                GlobalFree(memory); // the clipboard owns it only once it took it
        }
    }
    CloseClipboard();
    return copied;
}

void ShowDetailsBox(HWND owner, const DialogMessage& message)
{
    const DialogTemplate box{0, message.caption, 340, 215, kDetailsControls};
    const std::vector<WORD> bytes = BuildDialogTemplate(box, DialogFrame{});
    SDetails details{&message, WholeText(message)};
    if (message.icon != MessageIcon::None)
        MessageBeep(MessageBoxIcon(message.icon));
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), owner,
                            DetailsProc, reinterpret_cast<LPARAM>(&details));
}

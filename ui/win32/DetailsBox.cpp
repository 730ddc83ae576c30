// The details box is built from a template table like the program's other dialogs. Its one
// read-only field holds the message's text, then the details, with CR LF line ends; it
// scrolls both ways so that no path is cut. "Copy" puts the same text on the clipboard.
#include "ui/win32/DetailsBox.h"

#include "ui/win32/DialogTemplateBytes.h"
#include "ui/win32/MessageBoxIcon.h"
#include "ui/win32/Placement.h"
#include "ui/win32/WideText.h"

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

// The separators go through WithCrLf with the rest: "A" with details "b\nc" becomes
// "A\r\n\r\nDetails:\r\nb\r\nc".
std::string WholeText(const DialogMessage& message)
{
    return WithCrLf(message.text + "\n\nDetails:\n" + message.details);
}

INT_PTR CALLBACK DetailsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
    {
        auto* details = reinterpret_cast<SDetails*>(lParam);
        // Must be stored before Copy can be pressed, since that command uses the pointer without a
        // null check.
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        SetWindowTextW(window, Widened(details->message->caption).c_str());
        CentreWindow(window, GetWindow(window, GW_OWNER));
        HWND field = GetDlgItem(window, kIdDetailsText);
        // Zero stands for the largest limit the edit control supports, in place of its default.
        SendMessageW(field, EM_SETLIMITTEXT, 0, 0);
        SetWindowTextW(field, Widened(details->text).c_str());
        SetFocus(GetDlgItem(window, IDOK));
        return FALSE; // the focus is set
    }
    case WM_COMMAND:
        switch (LOWORD(wParam))
        {
        case IDOK:
        // Esc and the title bar's close button arrive as IDCANCEL, although the table has no such
        // button.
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
    const std::vector<WORD> bytes =
        BuildDialogTemplate(box, DialogFrame{}, [](const ControlTemplate& control) -> DWORD {
            // These styles join the border and ES_AUTOHSCROLL from ControlStyle; the latter keeps
            // long lines from wrapping.
            if (control.id != kIdDetailsText)
                return 0;
            return ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_HSCROLL;
        });
    SDetails details{&message, WholeText(message)};
    // A dialog made from a template is silent by itself, unlike a message box.
    if (message.icon != MessageIcon::None)
        MessageBeep(MessageBoxIcon(message.icon));
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), owner,
                            DetailsProc, reinterpret_cast<LPARAM>(&details));
}

// The details box is built from a template table like the program's other dialogs. Its one
// read-only field holds the message's text, then the details, with CR LF line ends; it
// scrolls both ways so that no path is cut. "Copy" puts the same text on the clipboard.
#include "ui/win32/DetailsBox.h"

#include "ui/win32/DialogTemplateBytes.h"
#include "ui/win32/MessageBoxIcon.h"
#include "ui/win32/Placement.h"

#include <array>
#include <cstring>
#include <string>

namespace
{
constexpr std::array<ControlTemplate, 3> kDetailsControls{{
    {kIdDetailsText, ControlKind::Edit, "", "editDetails", 7, 7, 326, 180, true},
    {kIdDetailsCopy, ControlKind::PushButton, "Copy", "buttonCopy", 222, 194, 50, 14, true},
    {IDOK, ControlKind::DefaultPushButton, "OK", "buttonOk", 283, 194, 50, 14, true},
}};

struct SDetails
{
    const DialogMessage* message;
    std::string text;
};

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
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        SetWindowTextA(window, details->message->caption.c_str());
        CentreWindow(window, GetWindow(window, GW_OWNER));
        HWND field = GetDlgItem(window, kIdDetailsText);
        SendMessageA(field, EM_SETLIMITTEXT, 0, 0);
        SetWindowTextA(field, details->text.c_str());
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
                MessageBoxA(window, "The text could not be put on the clipboard.", details->message->caption.c_str(),
                            MB_OK | MB_ICONWARNING);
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
    if (EmptyClipboard())
    {
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1); memory != nullptr)
        {
            if (void* bytes = GlobalLock(memory); bytes != nullptr)
            {
                std::memcpy(bytes, text.c_str(), text.size() + 1);
                GlobalUnlock(memory);
                copied = SetClipboardData(CF_TEXT, memory) != nullptr;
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
            if (control.id != kIdDetailsText)
                return 0;
            return ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_HSCROLL;
        });
    SDetails details{&message, WholeText(message)};
    if (message.icon != MessageIcon::None)
        MessageBeep(MessageBoxIcon(message.icon));
    DialogBoxIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), owner,
                            DetailsProc, reinterpret_cast<LPARAM>(&details));
}

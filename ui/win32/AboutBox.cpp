// The About box has no state: its template from the shared table, centred over the main
// dialog, closed by "OK" (command 1) or Escape (command 2).
#include "ui/win32/AboutBox.h"

#include "ui/win32/DialogTemplateBytes.h"
#include "ui/win32/Placement.h"

namespace
{
INT_PTR CALLBACK AboutProc(HWND window, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message)
    {
    case WM_INITDIALOG:
        CentreWindow(window, GetWindow(window, GW_OWNER));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
        {
            EndDialog(window, LOWORD(wParam));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}
} // namespace

INT_PTR CAboutBox::DoModal(HWND owner)
{
    const std::vector<WORD> bytes = BuildDialogTemplate(kAboutBox, DialogFrame{});
    return DialogBoxIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), owner,
                                   AboutProc, 0);
}

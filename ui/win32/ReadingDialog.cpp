/*
 * Runs a modal dialog on a copy of the caller's reading settings and hands the copy back only
 * after OK. ChooseReadingByDialog makes the copy and passes its address to ReadingProc, which
 * keeps it in DWLP_USER between messages. One table of check boxes and members drives both the
 * filling at the start and the reading back on OK, so the two directions stay in step.
 */
#include "ui/win32/ReadingDialog.h"

#include "ui/win32/DialogTemplateBytes.h"
#include "ui/win32/Placement.h"
#include "ui/win32/WideText.h"

#include <utility>

namespace
{
// A further yes-or-no setting needs only an entry here, provided the dialog's template has its
// check box.
constexpr std::pair<int, bool ReadingSettings::*> kChecks[] = {
    {kIdFillByName, &ReadingSettings::bFillByName},
    {kIdDecimalComma, &ReadingSettings::bDecimalComma},
    {kIdDecodeNames, &ReadingSettings::bDecodeNames},
};

INT_PTR CALLBACK ReadingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
    {
        const auto* settings = reinterpret_cast<const ReadingSettings*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        for (const auto& [id, member] : kChecks)
            CheckDlgButton(window, id, settings->*member ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemTextW(window, kIdStationNote, Widened(settings->stationNote).c_str());
        CentreWindow(window, GetWindow(window, GW_OWNER));
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
        {
            auto* settings = reinterpret_cast<ReadingSettings*>(GetWindowLongPtrW(window, DWLP_USER));
            for (const auto& [id, member] : kChecks)
                settings->*member = IsDlgButtonChecked(window, id) == BST_CHECKED;
            EndDialog(window, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL)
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
} // namespace

bool ChooseReadingByDialog(HWND owner, ReadingSettings& settings)
{
    ReadingSettings chosen = settings;
    const std::vector<WORD> bytes = BuildDialogTemplate(kReadingDialog, DialogFrame{});
    const INT_PTR result =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), owner,
                                ReadingProc, reinterpret_cast<LPARAM>(&chosen));
    // A dialog that could not be created gives 0 or -1, which counts as a cancel too: `settings`
    // stays as it was.
    if (result != IDOK)
        return false;
    settings = std::move(chosen);
    return true;
}

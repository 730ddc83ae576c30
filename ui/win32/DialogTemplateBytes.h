#pragma once

// Dialog templates in memory, built from the shared template tables, so that the Windows
// dialogs and the Qt dialogs come from one description of every control.

#include "dialog/DialogTemplates.h"

#include <windows.h>

#include <functional>
#include <vector>

/// The font of every dialog: "MS Shell Dlg" at 8 points, which the system maps to its
/// current dialog font.
inline constexpr WORD kDialogFontPoints = 8;
inline constexpr wchar_t kDialogFontName[] = L"MS Shell Dlg";

/// The window styles of the dialog frame: WS_POPUP, caption, system menu, modal frame and
/// the shell font, plus `extraStyle` (WS_VISIBLE for the main dialog).
struct DialogFrame
{
    DWORD extraStyle = 0;
    DWORD exStyle = 0;
};

/// The window style of one control of the table: child, visible and its kind's own styles
/// (border, scroll bars, default button ...); a tab stop where the table asks for one, and
/// the group style for the first control after a static one.
DWORD ControlStyle(const ControlTemplate& control, bool firstAfterStatic);

/// Styles a dialog adds to some of its controls beyond ControlStyle (a multiline edit, say).
using ExtraControlStyle = std::function<DWORD(const ControlTemplate& control)>;

/// An extended dialog template (DLGTEMPLATEEX) of the table, ready for
/// DialogBoxIndirectParamA or CreateDialogIndirectParamA. Icons name resource 128.
std::vector<WORD> BuildDialogTemplate(const DialogTemplate& dialog, const DialogFrame& frame,
                                      const ExtraControlStyle& extraStyle = {});

#pragma once

#include "dialog/PreviewModel.h"
#include "ui/win32/DialogServices.h"

#include <windows.h>

/// Identifiers of the preview window's controls.
inline constexpr int kIdPreviewNote = 1200;
inline constexpr int kIdPreviewTable = 1201;
inline constexpr int kIdPreviewCopy = 1202;
inline constexpr int kIdPreviewSaveCsv = 1203;

/// Shows the preview modally over `owner`: the note on how the record fields are filled, the
/// table in a virtual ListView (its rows asked of `preview` as they are shown; rows with a
/// warning or an out-of-tolerance value coloured and with an icon), Copy (the selected rows,
/// or all, tab-separated; also Ctrl+C), "Save as CSV..." and Close; Escape closes. The window
/// can be resized and remembers nothing. Returns when it is closed.
void ShowPreviewWindow(HWND owner, const CPreviewModel& preview, const DialogServices& services);

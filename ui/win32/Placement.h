#pragma once

#include <windows.h>

/// Where a window of this size goes: centred over the owner's rectangle (or the work area
/// when there is no owner), then moved into the work area: flush with its left edge if it
/// would stick out there, else with its right edge; the same for top and bottom.
POINT CentredPosition(const RECT& window, const RECT* owner, const RECT& workArea);

/// Moves the window to CentredPosition over its owner, in the work area of the owner's
/// monitor (or its own when it has no owner).
void CentreWindow(HWND window, HWND owner);

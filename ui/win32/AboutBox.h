#pragma once

#include <windows.h>

/// The About box, dialog 100: the icon, the version line and "OK".
class CAboutBox
{
public:
    /// Runs it modally over owner; "OK", Escape and the close box end it.
    INT_PTR DoModal(HWND owner);
};

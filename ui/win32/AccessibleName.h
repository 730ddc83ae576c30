#pragma once

#include <windows.h>

#include <string_view>

/// Gives the control the name a screen reader speaks for it, where its caption or a label
/// does not (the two edits have no label in the template). False when the system's
/// accessibility services could not take it; the control then keeps its default name.
bool SetAccessibleName(HWND control, std::string_view name);

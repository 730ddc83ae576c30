#pragma once

#include "dialog/DialogMessage.h"

#include <windows.h>

#include <string>
#include <string_view>

/// Identifiers of the details box's controls.
inline constexpr int kIdDetailsText = 1100;
inline constexpr int kIdDetailsCopy = 1101;

/// A modal box for a message whose list is too long for a message box: the text and then the
/// details in one read-only field that scrolls, "Copy" to put all of it on the clipboard, and
/// "OK". Returns when the user closes it.
void ShowDetailsBox(HWND owner, const DialogMessage& message);

/// The text with every line feed made CR LF, as the details field and the clipboard want it.
std::string WithCrLf(std::string_view text);

/// Puts the text on the clipboard as ANSI text; false when the clipboard could not be had.
bool CopyTextToClipboard(HWND owner, const std::string& text);

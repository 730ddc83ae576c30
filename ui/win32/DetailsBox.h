#pragma once

#include "dialog/DialogMessage.h"

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

/// Identifiers of the details box's controls.
inline constexpr int kIdDetailsText = 1100;
inline constexpr int kIdDetailsCopy = 1101;

/// A modal box for a message too long for a message box, by its list or by its lines: the text
/// and then the details (when it has any) in one read-only field, the box as wide and tall as
/// its lines need up to most of the screen, and lines wrapped, where they must be, at spaces
/// only; "Copy" to put all of it on the clipboard, and "OK". Returns when the user closes it.
void ShowDetailsBox(HWND owner, const DialogMessage& message);

/// The longest line, in characters, that a message box shows whole: the system's box wraps
/// longer lines at any space, hyphen or separator, within a word or a path.
inline constexpr std::size_t kMessageBoxLineLimit = 48;

/// Whether a line of the text is longer than kMessageBoxLineLimit characters (UTF-8).
bool HasLongLine(std::string_view text);

/// The text with every line feed made CR LF, as the details field and the clipboard want it.
std::string WithCrLf(std::string_view text);

/// Puts the text on the clipboard as ANSI text; false when the clipboard could not be had.
bool CopyTextToClipboard(HWND owner, const std::string& text);

#pragma once

// How the main dialog shows a message: a message box, or, for a message with details (a long
// list of problems), a box of its own whose text scrolls and can be copied whole.

#include "dialog/DialogMessage.h"

#include <windows.h>

#include <functional>

/// Shows the message modally over owner. Tests replace it to read what would be shown.
using MessagePresenter = std::function<void(HWND owner, const DialogMessage& message)>;

/// MessageBoxA for a message without details; ShowDetailsBox for one with them.
MessagePresenter DefaultMessagePresenter();

/// The text with every line feed made CR LF, as edit controls and the clipboard want it.
std::string WithCrLf(std::string_view text);

/// The message box's icon flags for the message's icon.
UINT MessageBoxIcon(MessageIcon icon);

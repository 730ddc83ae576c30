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

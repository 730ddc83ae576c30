#pragma once

// How the main dialog shows a message: a message box, or, for a message with details (a long
// list of problems) or long lines, a box of its own whose lines are never wrapped and which
// can be copied whole.

#include "dialog/DialogMessage.h"

#include <windows.h>

#include <functional>

/// Shows the message modally over owner. Tests replace it to read what would be shown.
using MessagePresenter = std::function<void(HWND owner, const DialogMessage& message)>;

/// A message box for a short message; ShowDetailsBox for one with details or long lines.
MessagePresenter DefaultMessagePresenter();

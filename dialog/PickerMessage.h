#pragma once

// What the user is told when a file dialog could not give its answer.

#include "dialog/DialogMessage.h"
#include "dialog/PickerAnswer.h"

#include <optional>

/// A choice of more files than the file dialog can hand over: none of them was taken, and
/// how to go on.
DialogMessage MessageOfTooLargeSelection();

/// The file dialog could not be shown; errorCode is the system's code for why.
DialogMessage MessageOfFileDialogFailure(unsigned long errorCode);

/// What to tell the user of this answer: the message of a choice too large or of a dialog that
/// failed; nothing for a choice or a cancel, where nothing went wrong.
std::optional<DialogMessage> MessageOfPickerAnswer(const PickerAnswer& answer);

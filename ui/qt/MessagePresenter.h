#pragma once

#include "dialog/DialogMessage.h"
#include "dialog/DialogQuestion.h"

#include <functional>

class QWidget;

/// Shows a message owned by a window and returns when the user has closed it; replaceable so
/// that tests can see what would be shown.
using MessagePresenter = std::function<void(QWidget* owner, const DialogMessage& message)>;

/// The presenter that shows a QMessageBox, with the message's details behind its
/// "Show Details..." button.
MessagePresenter DefaultMessagePresenter();

/// Asks a question owned by a window and returns true for its confirming button; replaceable
/// so that tests can answer it.
using QuestionAsker = std::function<bool(QWidget* owner, const DialogQuestion& question)>;

/// The asker that shows a QMessageBox with the confirming button and "Cancel", the default.
QuestionAsker DefaultQuestionAsker();

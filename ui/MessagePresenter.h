#pragma once

#include <QString>

#include <functional>

class QWidget;

enum class MessageIcon
{
    None,
    Information,
    Warning,
};

/// A message box with one OK button.
struct StatusMessage
{
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::None;
};

/// Shows a message owned by a window and returns when the user has closed it; replaceable so
/// that tests can see what would be shown.
using MessagePresenter = std::function<void(QWidget* owner, const StatusMessage& message)>;

/// The presenter that shows a QMessageBox.
MessagePresenter DefaultMessagePresenter();

/*
 * Shows a StatusMessage in a modal QMessageBox with one OK button, after mapping its icon to Qt's.
 */
#include "MessagePresenter.h"

#include <QMessageBox>

namespace
{
QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon)
    {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}
} // namespace

MessagePresenter DefaultMessagePresenter()
{
    return [](QWidget* owner, const StatusMessage& message) {
        QMessageBox box(BoxIcon(message.icon), message.caption, message.text, QMessageBox::Ok, owner);
        // Keeps characters such as < in a path or error text from being read as markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
}

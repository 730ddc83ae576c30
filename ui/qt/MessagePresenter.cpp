#include "MessagePresenter.h"

#include "TextConversion.h"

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
    return [](QWidget* owner, const DialogMessage& message) {
        // Messages name report paths, so their bytes are read back the way paths are.
        QMessageBox box(BoxIcon(message.icon), PathToQt(message.caption), PathToQt(message.text), QMessageBox::Ok,
                        owner);
        box.setObjectName(QStringLiteral("messageBox"));
        box.setTextFormat(Qt::PlainText);
        if (!message.details.empty())
            box.setDetailedText(PathToQt(message.details));
        box.exec();
    };
}

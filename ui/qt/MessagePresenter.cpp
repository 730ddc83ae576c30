#include "ui/qt/MessagePresenter.h"

#include "ui/qt/TextConversion.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStringList>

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
// QMessageBox wraps a text wider than about 500 pixels, breaking a long path at its "/" and
// "-" and so in the middle of a file name. A spacer under the text and the icon, as wide as the
// longest line (up to 100 characters) with room for the icon, lets the box grow to show such
// lines whole; the box itself still stops at the width of the screen.
void WidenForLongLines(QMessageBox& box, const QString& text)
{
    constexpr qsizetype kWideLine = 60;
    constexpr qsizetype kWidestLine = 100;
    qsizetype longest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        longest = qMax(longest, line.size());
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (longest <= kWideLine || grid == nullptr)
        return;
    constexpr qsizetype kIconRoom = 12; // characters' width for the icon and the margins
    const int width = box.fontMetrics().averageCharWidth() * static_cast<int>(qMin(longest, kWidestLine) + kIconRoom);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}
} // namespace

MessagePresenter DefaultMessagePresenter()
{
    return [](QWidget* owner, const DialogMessage& message) {
        // Every byte of a message is ASCII or comes from the system (paths, its words for an
        // error), so the whole text is read back the way paths are.
        QMessageBox box(BoxIcon(message.icon), PathToQt(message.caption), PathToQt(message.text), QMessageBox::Ok,
                        owner);
        box.setObjectName(QStringLiteral("messageBox"));
        box.setTextFormat(Qt::PlainText);
        if (!message.details.empty())
            box.setDetailedText(PathToQt(message.details));
        WidenForLongLines(box, box.text()); // after the details, which rebuild the box's layout
        box.exec();
    };
}

QuestionAsker DefaultQuestionAsker()
{
    return [](QWidget* owner, const DialogQuestion& question) {
        QMessageBox box(BoxIcon(question.icon), PathToQt(question.caption), PathToQt(question.text),
                        QMessageBox::NoButton, owner);
        box.setObjectName(QStringLiteral("questionBox"));
        box.setTextFormat(Qt::PlainText);
        QPushButton* confirm = box.addButton(PathToQt(question.confirm), QMessageBox::AcceptRole);
        confirm->setObjectName(QStringLiteral("buttonConfirm"));
        QPushButton* cancel = box.addButton(QMessageBox::Cancel);
        // Enter on the question never makes the change unasked.
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        WidenForLongLines(box, box.text());
        box.exec();
        return box.clickedButton() == confirm;
    };
}

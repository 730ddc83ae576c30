/*
 * Builds the About box from its template, closes it on OK, and places the controls again when the
 * font changes.
 */
#include "ui/qt/AboutBox.h"

#include "res/ApplicationIcon.h"
#include "ui/qt/DialogBuilder.h"

#include <QAbstractButton>
#include <QEvent>
#include <QString>

CAboutBox::CAboutBox(QWidget* owner) : QDialog(owner)
{
    CreateControls(*this, kAboutBox, ApplicationIcon());
    // Found by name, so CreateControls must have run.
    auto* ok = findChild<QAbstractButton*>(QStringLiteral("buttonOk"), Qt::FindDirectChildrenOnly);
    connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);
}

void CAboutBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        PlaceControls(*this, kAboutBox);
    QDialog::changeEvent(event);
}

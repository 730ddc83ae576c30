/*
 * Shows reading choices as check boxes and gives back the edited settings. ChooseReadingByDialog
 * runs the window modally; the constructor fills the boxes and Settings() reads them, both by way
 * of kChecks.
 */
#include "ui/qt/ReadingDialog.h"

#include "res/ApplicationIcon.h"
#include "ui/qt/DialogBuilder.h"
#include "ui/qt/TextConversion.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QString>

namespace
{
// Each row ties a check box's object name to its setting. The name must match a control made from
// kReadingDialog, since the result of findChild is used without a null check.
constexpr std::pair<const char*, bool ReadingSettings::*> kChecks[] = {
    {"checkFillByName", &ReadingSettings::bFillByName},
    {"checkDecimalComma", &ReadingSettings::bDecimalComma},
    {"checkDecodeNames", &ReadingSettings::bDecodeNames},
};
} // namespace

CReadingDialog::CReadingDialog(const ReadingSettings& settings, QWidget* owner) : QDialog(owner), m_settings(settings)
{
    // The controls must exist before the lookups below can find them.
    CreateControls(*this, kReadingDialog, ApplicationIcon());
    for (const auto& [name, member] : kChecks)
        findChild<QCheckBox*>(QString::fromLatin1(name))->setChecked(settings.*member);
    auto* note = findChild<QLabel*>(QStringLiteral("staticStationNote"));
    note->setWordWrap(true);
    note->setText(ResourceText(settings.stationNote));
    connect(findChild<QAbstractButton*>(QStringLiteral("buttonReadingOk")), &QAbstractButton::clicked, this,
            &QDialog::accept);
    connect(findChild<QAbstractButton*>(QStringLiteral("buttonReadingCancel")), &QAbstractButton::clicked, this,
            &QDialog::reject);
}

ReadingSettings CReadingDialog::Settings() const
{
    // Starting from the stored copy carries over what has no check box, such as stationNote.
    ReadingSettings settings = m_settings;
    for (const auto& [name, member] : kChecks)
        settings.*member = findChild<QCheckBox*>(QString::fromLatin1(name))->isChecked();
    return settings;
}

void CReadingDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        PlaceControls(*this, kReadingDialog);
    QDialog::changeEvent(event);
}

bool ChooseReadingByDialog(QWidget* owner, ReadingSettings& settings)
{
    CReadingDialog dialog(settings, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached only after OK, so a cancelled dialog leaves the caller's settings untouched.
    settings = dialog.Settings();
    return true;
}

#pragma once

#include "dialog/ReadingSettings.h"

#include <QDialog>

/// "Reading...": dialog 103 from the shared table, its three check boxes showing the reading
/// choices and the note on the report folder's station file. OK (or Enter) keeps the checks,
/// Cancel and Escape leave them.
class CReadingDialog : public QDialog
{
public:
    CReadingDialog(const ReadingSettings& settings, QWidget* owner);

    /// The checks as they stand, the note as given.
    ReadingSettings Settings() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    ReadingSettings m_settings;
};

/// Shows the window over `owner`; true for OK, with the checks in `settings`.
bool ChooseReadingByDialog(QWidget* owner, ReadingSettings& settings);

#pragma once

#include <QDialog>

/// The About box (dialog 100): the icon, "RTF2Qastor11 Version " with the program's version, and OK.
class CAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutBox(QWidget* owner = nullptr);

    /// The box has no members to exchange.
    bool ExchangeData(bool /*fromControls*/) { return true; }

protected:
    void changeEvent(QEvent* event) override;
};

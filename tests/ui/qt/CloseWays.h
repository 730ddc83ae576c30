#pragma once

// The ways a user can close the main dialog, shared by the dialog's and the start-up's tests:
// each must end in the same closing path.

#include "tests/ui/qt/UiTestSupport.h"
#include "ui/qt/ConverterDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QWindow>
#include <QtTest>

/// The `way` column of a data table: one row per way of closing.
inline void AddCloseWayRows()
{
    QTest::addColumn<int>("way");
    QTest::newRow("Complete") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
    QTest::newRow("window manager close") << 3;
}

/// Closes the dialog the way a row of AddCloseWayRows names.
inline void CloseDialogBy(CConverterDlg& dialog, int way)
{
    switch (way)
    {
    case 0:
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(Q("buttonComplete")), Qt::LeftButton);
        break;
    case 1:
        QTest::keyClick(&dialog, Qt::Key_Escape);
        break;
    case 2:
        dialog.close();
        break;
    default:
    {
        QCloseEvent close; // what the window system sends for its close box
        QApplication::sendEvent(dialog.windowHandle(), &close);
        break;
    }
    }
}

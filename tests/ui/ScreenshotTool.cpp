// Makes the README screenshot of the real main dialog: run under an X server (Xvfb) as
//   xvfb-run -a -s "-screen 0 1024x768x24" build/dev/tests/ui/ui_screenshot --screenshot-only docs/screenshot.png
// The dialog shows sample folders and reports; nothing is read from or written to the
// settings, and no run takes place.
#include "ConverterDlg.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 3 || std::strcmp(argv[1], "--screenshot-only") != 0)
    {
        std::fprintf(stderr, "usage: ui_screenshot --screenshot-only OUTPUT.png\n");
        return 2;
    }

    DialogServices services;
    services.runBatch = [](const BatchRequest&, const BatchProgress&) { return BatchResult{}; };
    CConverterDlg dialog(std::move(services));
    dialog.m_state.m_strDatabasePath = "/home/quality/stats/gearbox/";
    dialog.m_state.m_strEditPath = "/home/quality/reports/2024-05";
    dialog.m_state.m_bUseDimensionName = 0;
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
    {
        std::fprintf(stderr, "the dialog was never shown\n");
        return 1;
    }
    for (const char* name : {"housing-A12.rtf", "housing-A13.rtf", "shaft-S07.rtf", "cover-C02.rtf"})
        dialog.m_listReports->addItem(QStringLiteral("/home/quality/reports/2024-05/") + QString::fromUtf8(name));
    dialog.m_listReports->setCurrentRow(0);
    // Paint the filled list and hand it to the window system before grabbing it.
    dialog.repaint();
    QCoreApplication::processEvents();

    const QPixmap picture = dialog.screen()->grabWindow(dialog.winId());
    if (!picture.save(QFile::decodeName(argv[2]), "png"))
    {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

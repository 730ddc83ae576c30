// RTF2Qastor11: the dialog program. All of it happens in CConverterApp::StartUp; reports named
// on the command line (a file manager's "Open with") come up listed.
#include "ApplicationIcon.h"
#include "ConverterApp.h"
#include "StartReports.h"
#include "Version.h"

#include <QApplication>
#include <QString>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(QString::fromLatin1(kProductVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("rtf2qastor11"));
    QApplication::setWindowIcon(ApplicationIcon());

    CConverterApp converterApp;
    converterApp.SetStartReports(StartReports(argc, argv));
    converterApp.StartUp();
    return 0;  // the exit status carries no meaning
}

// RTF2Qastor11: the dialog program. All of it happens in CConverterApp::StartUp; reports named
// on the command line (a file manager's "Open with") come up listed. Without a display it says
// so and ends with exit status 1.
#include "res/ApplicationIcon.h"
#include "res/Version.h"
#include "ui/qt/ConverterApp.h"
#include "ui/qt/GraphicalSession.h"
#include "ui/qt/StartReports.h"
#include "ui/qt/TerminationSignals.h"

#include <QApplication>
#include <QString>

int main(int argc, char* argv[])
{
    // Without a display Qt would abort; say plainly what is missing instead.
    if (!NamesGraphicalSession())
    {
        ReportNoGraphicalSession();
        return 1;
    }
    BeginGraphicalStart();
    QApplication application(argc, argv);
    EndGraphicalStart();
    QApplication::setApplicationVersion(QString::fromLatin1(kProductVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("rtf2qastor11"));
    QApplication::setWindowIcon(ApplicationIcon());

    CTerminationSignals termination;
    CConverterApp converterApp;
    converterApp.SetStartReports(StartReports(argc, argv));
    converterApp.SetTerminationSignals(&termination);
    converterApp.StartUp();
    termination.EndByReceived(); // after a termination signal, ended by it
    return 0;                    // otherwise the exit status carries no meaning
}

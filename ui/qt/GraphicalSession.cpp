// Without a display Qt cannot start its platform plugin and aborts (exit 134) with advice to
// reinstall the program. The dialog says instead what is missing and that the command-line
// converter needs no display.
#include "ui/qt/GraphicalSession.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace
{

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// Qt's messages while the application object is made: the warnings go to standard error as
// they are (they name the display that could not be opened); a fatal one ends the program.
void StartMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg)
    {
        ReportNoGraphicalSession();
        std::_Exit(1);
    }
    const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
}

} // namespace

bool NamesGraphicalSession()
{
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

void ReportNoGraphicalSession()
{
    std::fputs("RTF2Qastor11: the dialog needs a graphical session (an X11 or Wayland display), and none could "
               "be opened.\n"
               "Without one, convert reports with the command-line converter: rtf2qastor11-batch --help\n",
               stderr);
}

void BeginGraphicalStart()
{
    qInstallMessageHandler(StartMessageHandler);
}

void EndGraphicalStart()
{
    qInstallMessageHandler(nullptr);
}

// RTF2Qastor11: the dialog program. All of it happens in CConverterApp::StartUp; reports named
// on the command line (a file manager's "Open with") come up listed. --help and --version are
// answered before Qt starts, so they need no display; an unknown option ends the program with
// exit status 2. Without a display it says so and ends with exit status 1. A start while the
// dialog is already up on the same display hands its reports to it and ends with status 0.
#include "dialog/DialogCommandLine.h"
#include "dialog/ReportHandover.h"
#include "platform/StopSignals.h"
#include "res/ApplicationIcon.h"
#include "res/Version.h"
#include "ui/qt/ConverterApp.h"
#include "ui/qt/GraphicalSession.h"
#include "ui/qt/InstanceChannel.h"
#include "ui/qt/TerminationSignals.h"

#include <QApplication>
#include <QString>

#include <iostream>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> ArgumentsOf(int argc, char* argv[])
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}
} // namespace

int main(int argc, char* argv[])
{
    // Qt's own options (-platform, -style, ...) are still among the arguments here; only the
    // help and the version are taken from them before Qt starts.
    const DialogCommandLine early = ParseDialogCommandLine(ArgumentsOf(argc, argv));
    if (early.action == DialogCommandLine::Action::Help || early.action == DialogCommandLine::Action::Version)
    {
        std::cout << (early.action == DialogCommandLine::Action::Help ? DialogUsage() : DialogVersionLine() + '\n')
                  << std::flush;
        return std::cout ? 0 : 1;
    }
    // Without a display Qt would abort; say plainly what is missing instead.
    if (!NamesGraphicalSession())
    {
        ReportNoGraphicalSession();
        return 1;
    }
    BeginGraphicalStart();
    QApplication application(argc, argv);
    EndGraphicalStart();
    // Qt has taken its own options out of argv: what is left is the program's.
    const DialogCommandLine command = ParseDialogCommandLine(ArgumentsOf(argc, argv));
    if (command.action == DialogCommandLine::Action::Refused)
    {
        std::cerr << RefusalLines(command) << std::flush;
        return 2;
    }
    // One dialog for all starts: a later start hands its reports (or, without any, only the
    // wish to see the dialog) to the one running and ends.
    CReportInbox inbox;
    CInstanceChannel channel(CInstanceChannel::NameForThisProgram(), inbox);
    if (ClaimOrHandOver(channel, command.reports) == InstanceRole::HandedOver)
        return 0;
    QApplication::setApplicationVersion(QString::fromLatin1(kProductVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("rtf2qastor11"));
    QApplication::setWindowIcon(ApplicationIcon());

    CTerminationSignals termination;
    CConverterApp converterApp;
    converterApp.SetStartReports(command.reports);
    converterApp.SetTerminationSignals(&termination);
    converterApp.SetReportInbox(&inbox);
    converterApp.StartUp();
    EndBySignal(termination.Received()); // after a termination signal, ended by it
    return 0;                            // otherwise the exit status carries no meaning
}

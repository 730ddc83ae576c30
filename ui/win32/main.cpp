// RTF2Qastor11.exe: the dialog program. All of it happens in CConverterApp::StartUp; reports
// named on the command line ("Open with" passes "%1") come up listed. The command line is read
// in UTF-16, so that every name arrives as it is; --help, --version and a refused option are
// answered in a message box, without the dialog. A start while the dialog is already up hands
// its reports to it and ends.
#include "dialog/DialogCommandLine.h"
#include "dialog/ReportHandover.h"
#include "platform/Utf16Text.h"
#include "ui/win32/ConverterApp.h"
#include "ui/win32/InstanceChannel.h"
#include "ui/win32/MessagePresenter.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace
{
/// The arguments after the program's name, as the system splits its command line.
std::vector<std::string> CommandLineArguments()
{
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr)
        return args;
    for (int i = 1; i < count; ++i)
        args.push_back(Utf8Of(words[i]));
    LocalFree(words);
    return args;
}
} // namespace

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int /*show*/)
{
    // The common controls of the manifest's version 6: visual styles, edit placeholders,
    // tooltips and the progress bar.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    // The file dialogs and the accessibility services use COM on this thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

    int status = 0; // the exit status carries no meaning but for a refused command line
    const DialogCommandLine command = ParseDialogCommandLine(CommandLineArguments());
    if (command.action == DialogCommandLine::Action::Open)
    {
        // One dialog for all starts: "Open with" on a selection starts the program once per
        // report, and a later start hands its reports (or, without any, only the wish to see
        // the dialog) to the one running and ends.
        CReportInbox inbox;
        CInstanceChannel channel(CInstanceChannel::NameForThisProgram(), inbox);
        if (ClaimOrHandOver(channel, command.reports) != InstanceRole::HandedOver)
        {
            CConverterApp application;
            application.SetStartReports(command.reports);
            application.SetReportInbox(&inbox);
            application.StartUp();
        }
    }
    else
    {
        DefaultMessagePresenter()(nullptr, MessageOfCommandLine(command));
        if (command.action == DialogCommandLine::Action::Refused)
            status = 2;
    }

    if (SUCCEEDED(com))
        CoUninitialize();
    return status;
}

// Start-up reads the three settings into the dialog's state, runs the dialog modally, and
// writes them back however it ended (RunWithSettings). The dialog's modal loop is the
// program's only event loop. What the store has to say (a file refused at start, a save that
// failed) is told before the dialog opens or after it closed.
#include "ui/qt/ConverterApp.h"

#include "dialog/SettingsSession.h"
#include "settings/SettingsStore.h"
#include "ui/qt/ConverterDlg.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

namespace
{
// The message of a run stopped because the program ends goes where a desktop session keeps
// its programs' output, since no dialog is left to show it.
void ReportUnseen(const std::optional<DialogMessage>& message)
{
    if (message)
        std::fprintf(stderr, "RTF2Qastor11: %s\n", message->text.c_str());
}
} // namespace

CConverterApp::CConverterApp() : CConverterApp(DialogServices{}, RunningApplicationName()) {}

CConverterApp::CConverterApp(DialogServices services, std::string applicationName)
    : m_services(std::move(services)), m_strApplicationName(std::move(applicationName))
{}

void CConverterApp::StartUp()
{
    // A termination signal ends the dialog (once its run has cleaned up) and then leaves every
    // event loop: a message box's or a file dialog's too, and one not begun yet returns at once.
    std::function<void()> endDialog; // while the dialog is up
    QMetaObject::Connection termination;
    if (m_pTermination != nullptr)
        termination =
            QObject::connect(m_pTermination, &CTerminationSignals::TerminationRequested, m_pTermination, [&endDialog] {
                if (endDialog)
                    endDialog();
                QCoreApplication::exit(0);
            });
    CSettingsStore store(kSettingsKey, m_strApplicationName);
    CConverterState state;
    const auto tell = [this](const DialogMessage& message) { m_services.presenter(nullptr, message); };
    RunWithSettings(store, state, tell, [this, &endDialog](CConverterState& shared) {
        CConverterDlg dialog(m_services);
        dialog.m_state = shared;
        if (!m_startReports.empty())
        {
            if (const auto message = dialog.m_state.ApplyOpenedReports(m_startReports))
                m_services.presenter(nullptr, *message);
        }
        dialog.SetReportInbox(m_pInbox);
        endDialog = [&dialog] { ReportUnseen(dialog.OnEndSession()); };
        dialog.exec();
        if (m_pInbox != nullptr)
            m_pInbox->Close(); // the next start opens a dialog of its own
        endDialog = nullptr;
        shared = dialog.m_state;
    });
    QObject::disconnect(termination);
}

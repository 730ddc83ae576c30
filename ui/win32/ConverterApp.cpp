// Start-up reads the three settings into the dialog's state, runs the dialog modally, and
// writes them back however it ended (also when the dialog could not be created at all). The
// dialog's modal loop is the program's only message loop. A save that failed is told once the
// dialog has closed.
#include "ui/win32/ConverterApp.h"

#include "dialog/SettingsSession.h"
#include "settings/SettingsStore.h"
#include "ui/win32/ConverterDlg.h"

#include <utility>

CConverterApp::CConverterApp() : CConverterApp(DialogServices{}, RunningApplicationName()) {}

CConverterApp::CConverterApp(DialogServices services, std::string applicationName)
    : m_services(std::move(services)), m_strApplicationName(std::move(applicationName))
{}

void CConverterApp::StartUp()
{
    CSettingsStore store(kSettingsKey, m_strApplicationName);
    CConverterState state;
    const auto tell = [this](const DialogMessage& message) { m_services.presenter(nullptr, message); };
    RunWithSettings(store, state, tell, [this](CConverterState& dialogState) {
        if (!m_startReports.empty())
        {
            if (const auto message = dialogState.ApplyOpenedReports(m_startReports))
                m_services.presenter(nullptr, *message);
        }
        CConverterDlg dialog(dialogState, m_services);
        dialog.SetReportInbox(m_pInbox);
        dialog.DoModal();
        if (m_pInbox != nullptr)
            m_pInbox->Close(); // the next start opens a dialog of its own
    });
}

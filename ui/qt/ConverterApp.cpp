// Start-up reads the three settings into the dialog's state, runs the dialog modally, and
// writes them back however it ended (RunWithSettings). The dialog's modal loop is the
// program's only event loop. What the store has to say (a file refused at start, a save that
// failed) is told before the dialog opens or after it closed.
#include "ui/qt/ConverterApp.h"

#include "dialog/SettingsSession.h"
#include "settings/SettingsStore.h"
#include "ui/qt/ConverterDlg.h"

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
    RunWithSettings(store, state, tell, [this](CConverterState& shared) {
        CConverterDlg dialog(m_services);
        dialog.m_state = shared;
        if (!m_startReports.empty())
        {
            if (const auto message = dialog.m_state.ApplyDrop(m_startReports))
                m_services.presenter(nullptr, *message);
        }
        dialog.exec();
        shared = dialog.m_state;
    });
}

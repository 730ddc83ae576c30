// Start-up reads the three settings into the dialog, runs it modally, and writes them back
// however it ended. The dialog's modal loop is the program's only event loop.
#include "ConverterApp.h"

#include "ConverterDlg.h"
#include "SettingsStore.h"

#include <utility>

CConverterApp::CConverterApp() : CConverterApp(DialogServices{}, RunningApplicationName()) {}

CConverterApp::CConverterApp(DialogServices services, std::string applicationName)
    : m_services(std::move(services)), m_strApplicationName(std::move(applicationName))
{
}

bool CConverterApp::StartUp()
{
    CConverterDlg dialog(m_services);

    CSettingsStore store(m_strApplicationName);
    store.SetRegistryKey(kSettingsKey);
    dialog.m_strDatabasePath = store.ReadText(kSettingsSection, kEntryDatabasePath, "");
    dialog.m_strEditPath = store.ReadText(kSettingsSection, kEntryEditPath, "");
    dialog.m_bUseDimensionName = store.ReadInt(kSettingsSection, kEntryUseDimensionName, 0);

    dialog.exec();

    // A failed write loses this session's choices; the program has nothing else to do.
    store.WriteText(kSettingsSection, kEntryDatabasePath, dialog.m_strDatabasePath);
    store.WriteText(kSettingsSection, kEntryEditPath, dialog.m_strEditPath);
    store.WriteInt(kSettingsSection, kEntryUseDimensionName, dialog.m_bUseDimensionName);
    return false;
}

// Start-up reads the three settings into the dialog, runs it modally, and writes them back
// however it ended. The dialog's modal loop is the program's only event loop.
#include "ConverterApp.h"

#include "ConverterDlg.h"
#include "SettingsStore.h"
#include "TextConversion.h"

#include <QCoreApplication>

#include <utility>

namespace
{
constexpr char kRegistryKey[] = "Marrowick\\RTF2QASTOR22";
constexpr char kSection[] = "Main";
constexpr char kDatabasePath[] = "DatabasePath";
constexpr char kEditPath[] = "EditPath";
constexpr char kUseDimensionName[] = "UseDimensionName";
} // namespace

std::string RunningApplicationName()
{
    return ApplicationNameFromPath(PathFromQt(QCoreApplication::applicationFilePath()));
}

CConverterApp::CConverterApp() : CConverterApp(DialogServices{}, RunningApplicationName()) {}

CConverterApp::CConverterApp(DialogServices services, std::string applicationName)
    : m_services(std::move(services)), m_strApplicationName(std::move(applicationName))
{
}

bool CConverterApp::StartUp()
{
    CConverterDlg dialog(m_services);

    CSettingsStore store(m_strApplicationName);
    store.SetRegistryKey(kRegistryKey);
    dialog.m_strDatabasePath = store.ReadText(kSection, kDatabasePath, "");
    dialog.m_strEditPath = store.ReadText(kSection, kEditPath, "");
    dialog.m_bUseDimensionName = store.ReadInt(kSection, kUseDimensionName, 0);

    dialog.exec();

    // A failed write loses this session's choices; the program has nothing else to do.
    store.WriteText(kSection, kDatabasePath, dialog.m_strDatabasePath);
    store.WriteText(kSection, kEditPath, dialog.m_strEditPath);
    store.WriteInt(kSection, kUseDimensionName, dialog.m_bUseDimensionName);
    return false;
}

#include "dialog/SettingsSession.h"

#include "batch/AnsiNames.h"
#include "settings/SettingsStore.h"

#include <optional>
#include <string>

// The store holds the two folders as the statistics database reads them (on Windows the ANSI
// code page's bytes, as older versions stored them), the dialog as the program's own names.
namespace
{
bool WriteFolder(CSettingsStore& store, const char* entry, const std::string& folder)
{
    // A folder the code page cannot hold is not stored: a run refuses it with the reason, and
    // the value stored before stays.
    const std::optional<std::string> bytes = DatabaseBytesOf(folder);
    return bytes && store.WriteText(kSettingsSection, entry, *bytes);
}
} // namespace

void LoadSettings(CSettingsStore& store, CConverterState& state)
{
    state.m_strDatabasePath = NameFromAnsi(store.ReadText(kSettingsSection, kEntryDatabasePath, ""));
    state.m_strEditPath = NameFromAnsi(store.ReadText(kSettingsSection, kEntryEditPath, ""));
    state.m_bUseDimensionName = store.ReadInt(kSettingsSection, kEntryUseDimensionName, kDefaultUseDimensionName);
}

bool SaveSettings(CSettingsStore& store, const CConverterState& state)
{
    bool written = WriteFolder(store, kEntryDatabasePath, state.m_strDatabasePath);
    written = WriteFolder(store, kEntryEditPath, state.m_strEditPath) && written;
    written = store.WriteInt(kSettingsSection, kEntryUseDimensionName, state.m_bUseDimensionName) && written;
    return written;
}

void RunWithSettings(CSettingsStore& store, CConverterState& state,
                     const std::function<void(CConverterState&)>& runDialog)
{
    LoadSettings(store, state);
    runDialog(state);
    SaveSettings(store, state);
}

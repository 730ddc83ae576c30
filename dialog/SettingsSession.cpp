#include "dialog/SettingsSession.h"

#include "settings/SettingsStore.h"

void LoadSettings(CSettingsStore& store, CConverterState& state)
{
    state.m_strDatabasePath = store.ReadText(kSettingsSection, kEntryDatabasePath, "");
    state.m_strEditPath = store.ReadText(kSettingsSection, kEntryEditPath, "");
    state.m_bUseDimensionName = store.ReadInt(kSettingsSection, kEntryUseDimensionName, kDefaultUseDimensionName);
}

bool SaveSettings(CSettingsStore& store, const CConverterState& state)
{
    bool written = store.WriteText(kSettingsSection, kEntryDatabasePath, state.m_strDatabasePath);
    written = store.WriteText(kSettingsSection, kEntryEditPath, state.m_strEditPath) && written;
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

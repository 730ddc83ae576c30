/*
 * Answers settings calls with no storage behind them: a read hands the caller's default back and a
 * write returns false, whatever the section and entry. Callers therefore run on their own defaults
 * and must take a false write as ordinary.
 */
#include "SettingsStore.h"

#include <utility>

CSettingsStore::CSettingsStore(std::string applicationName)
    : m_strApplicationName(std::move(applicationName))
{
}

void CSettingsStore::SetRegistryKey(const std::string& key) { m_strRegistryKey = key; }

std::string CSettingsStore::ReadText(const std::string&, const std::string&, const std::string& defaultValue) const
{
    return defaultValue;
}

int CSettingsStore::ReadInt(const std::string&, const std::string&, int defaultValue) const { return defaultValue; }

bool CSettingsStore::WriteText(const std::string&, const std::string&, const std::string&) { return false; }

bool CSettingsStore::WriteInt(const std::string&, const std::string&, int) { return false; }

std::string ApplicationNameFromPath(const std::string& executablePath) { return executablePath; }

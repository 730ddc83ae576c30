#pragma once

#include <string>

/// The per-user store of the program's three choices. Every read and write reaches the
/// store itself; nothing is cached. Reads fall back to their defaults and writes report
/// failure, both without a message, when the store cannot be reached.
class CSettingsStore
{
public:
    /// applicationName: the name the settings are filed under (see ApplicationNameFromPath).
    explicit CSettingsStore(std::string applicationName);

    /// Selects the settings key, e.g. "Marrowick\\RTF2QASTOR22". Must come before any read.
    void SetRegistryKey(const std::string& key);

    std::string ReadText(const std::string& section, const std::string& entry,
                         const std::string& defaultValue) const;
    int ReadInt(const std::string& section, const std::string& entry, int defaultValue) const;
    bool WriteText(const std::string& section, const std::string& entry, const std::string& value);
    bool WriteInt(const std::string& section, const std::string& entry, int value);

private:
    std::string m_strApplicationName;
    std::string m_strRegistryKey;
};

/// The executable's file name cut at its last ".", reduced to what follows the last "/",
/// backslash or ":". "/usr/bin/RTF2Qastor11" gives "RTF2Qastor11".
std::string ApplicationNameFromPath(const std::string& executablePath);

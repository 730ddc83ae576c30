#pragma once

#include <string>

/// The settings key the program files its choices under.
inline constexpr char kSettingsKey[] = "Marrowick\\RTF2QASTOR22";
/// The one section and its three values.
inline constexpr char kSettingsSection[] = "Main";
inline constexpr char kEntryDatabasePath[] = "DatabasePath";
inline constexpr char kEntryEditPath[] = "EditPath";
inline constexpr char kEntryUseDimensionName[] = "UseDimensionName";

/// The per-user store of the program's three choices. Every read and write reaches the
/// store itself; nothing is cached. Reads fall back to their defaults and writes report
/// failure, both without a message, when the store cannot be reached.
///
/// Windows: the registry, HKEY_CURRENT_USER\software\<key>\<application name>\<section>.
/// Elsewhere: the INI file <user config folder>/<key with "/" for "\">/<application name>.ini,
/// where the user config folder is $XDG_CONFIG_HOME, else ~/.config.
class CSettingsStore
{
public:
    /// settingsKey: the key the settings are filed under, e.g. kSettingsKey; applicationName:
    /// the name below it (see ApplicationNameFromPath).
    CSettingsStore(std::string settingsKey, std::string applicationName);

    /// The text stored under section/entry, or defaultValue when it is absent or unreadable.
    std::string ReadText(const std::string& section, const std::string& entry, const std::string& defaultValue) const;
    /// The 32-bit value stored under section/entry (an unsigned 32-bit number reads as its
    /// bit pattern, so 4294967295 gives -1), or defaultValue when absent or unreadable.
    int ReadInt(const std::string& section, const std::string& entry, int defaultValue) const;
    /// Stores the text up to its first NUL byte; false when the store cannot be written.
    bool WriteText(const std::string& section, const std::string& entry, const std::string& value);
    /// Stores the 32-bit value; false when the store cannot be written.
    bool WriteInt(const std::string& section, const std::string& entry, int value);

    /// Where the values live: the INI file's path, or the registry key's path on Windows.
    std::string Location() const;

private:
    std::string m_strRegistryKey;
    std::string m_strApplicationName;
};

/// What follows the last "/", backslash or ":" of the executable's path, cut at its last ".".
/// "/usr/bin/RTF2Qastor11" and "C:\\X\\RTF2Qastor11.EXE" give "RTF2Qastor11"; a dot in a folder
/// name ("/home/a.b/RTF2Qastor11") does not cut the name.
std::string ApplicationNameFromPath(const std::string& executablePath);

/// The application name of the running executable (from its full path, as the system
/// reports it; a symbolic link counts under its target's name).
std::string RunningApplicationName();

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

/// The settings key the program files its choices under.
inline constexpr char kSettingsKey[] = "Marrowick\\RTF2QASTOR22";
/// The one section and its values.
inline constexpr char kSettingsSection[] = "Main";
inline constexpr char kEntryDatabasePath[] = "DatabasePath";
inline constexpr char kEntryEditPath[] = "EditPath";
inline constexpr char kEntryUseDimensionName[] = "UseDimensionName";
/// The reading choices, 32-bit values like UseDimensionName: non-zero chooses. A build that
/// knows only the first three values leaves these as they are.
inline constexpr char kEntryFillByName[] = "FillByName";
inline constexpr char kEntryDecimalComma[] = "DecimalComma";
inline constexpr char kEntryDecodeNames[] = "DecodeNames";

/// The longest text a read takes, in bytes: the longest path Windows knows (32767 UTF-16
/// units) in a double-byte ANSI code page, with room to spare. A longer stored text counts as
/// not read, so that neither a huge value nor a cut one reaches the dialog.
inline constexpr std::size_t kMaxStoredTextBytes = 64 * 1024;

/// What a read found under a value name: nothing, a value it could read, or a value of the
/// wrong type, size or range (which the program leaves as it is).
enum class StoredState
{
    Absent,
    Read,
    Unreadable,
};

/// A text as the store holds it; value is meaningful only when state is Read.
struct StoredText
{
    StoredState state = StoredState::Absent;
    std::string value;
};

/// A 32-bit value as the store holds it; value is meaningful only when state is Read.
struct StoredInt
{
    StoredState state = StoredState::Absent;
    int value = 0;
};

/// One value of a section to write: a text (up to its first NUL) or a 32-bit value.
struct SettingsEntry
{
    std::string entry;
    std::variant<std::string, int> value;
};

/// Why the store could not be written or read: the place (a file, a registry key) and the
/// system's reason, or a reason in words where the system gave none.
struct StoreFailure
{
    std::string place;
    std::error_code error;
    std::string reason; ///< used where error is empty
};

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

    /// Why the store is not used at all: an INI file far larger than any settings file of the
    /// program (another program's data, or damage), which would take seconds to read and to
    /// rewrite. Nothing for a store that may be read and written.
    std::optional<StoreFailure> Refusal() const;
    /// The text under section/entry: Unreadable for another type, or longer than
    /// kMaxStoredTextBytes.
    StoredText QueryText(const std::string& section, const std::string& entry) const;
    /// The 32-bit value under section/entry, as ReadInt reads it: Unreadable for another type,
    /// size or a number outside the 32 bits.
    StoredInt QueryInt(const std::string& section, const std::string& entry) const;
    /// Writes every one of the values in one go (the INI file is written once); the values not
    /// named are left as they are. Nothing on success, else why it failed.
    std::optional<StoreFailure> WriteEntries(const std::string& section, const std::vector<SettingsEntry>& values);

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

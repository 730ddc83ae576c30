// The settings store on Windows: the registry of the current user.
//
// Every read and every write reaches its section key anew and closes it again, so no key
// stays open between operations and nothing is cached: HKEY_CURRENT_USER\software is opened
// (never created), then "<settings key>", the application name and the section are created
// where missing. Every key is opened or created for reading and writing together and as
// non-volatile, so a key the user may read but not write gives the defaults, and a read
// creates the whole path even before anything was written.
//
// Texts go through the registry's ANSI functions, so they are bytes in the system's ANSI
// code page; they are stored as REG_SZ with their terminating NUL, numbers as REG_DWORD.
// A value of another type, put there by other means, is not read (the registry would
// otherwise copy the bytes of a text into the 4 bytes of a number), nor is a text longer than
// kMaxStoredTextBytes; the program leaves such values as they are. A REG_SZ stored without its
// NUL still reads whole, since the buffer it is read into has one more byte.
#include "settings/SettingsStore.h"

#include <windows.h>

#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace
{
constexpr char kSoftwareKey[] = "software";
constexpr REGSAM kAccess = KEY_READ | KEY_WRITE;

/// An open registry key, closed when it goes.
class CRegistryKey
{
public:
    CRegistryKey() = default;
    explicit CRegistryKey(HKEY key) : m_hKey(key) {}
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;
    ~CRegistryKey()
    {
        if (m_hKey != nullptr)
            RegCloseKey(m_hKey);
    }

    HKEY Get() const { return m_hKey; }
    explicit operator bool() const { return m_hKey != nullptr; }

private:
    HKEY m_hKey = nullptr;
};

HKEY CreateOrOpen(HKEY parent, const std::string& name, LONG& status)
{
    HKEY key = nullptr;
    status =
        RegCreateKeyExA(parent, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess, nullptr, &key, nullptr);
    return status == ERROR_SUCCESS ? key : nullptr;
}

/// HKCU\software\<settings key>\<application>\<section>, created where missing; none when
/// any level cannot be opened or created, with the registry's reason in status.
HKEY OpenSectionKey(const std::string& settingsKey, const std::string& applicationName, const std::string& section,
                    LONG& status)
{
    HKEY software = nullptr;
    status = RegOpenKeyExA(HKEY_CURRENT_USER, kSoftwareKey, 0, kAccess, &software);
    if (status != ERROR_SUCCESS)
        return nullptr;
    const CRegistryKey softwareKey(software);
    const CRegistryKey companyKey(CreateOrOpen(softwareKey.Get(), settingsKey, status));
    if (!companyKey)
        return nullptr;
    const CRegistryKey applicationKey(CreateOrOpen(companyKey.Get(), applicationName, status));
    if (!applicationKey)
        return nullptr;
    return CreateOrOpen(applicationKey.Get(), section, status);
}

HKEY OpenSectionKey(const std::string& settingsKey, const std::string& applicationName, const std::string& section)
{
    LONG status = ERROR_SUCCESS;
    return OpenSectionKey(settingsKey, applicationName, section, status);
}

/// The bytes of a REG_SZ value up to its first NUL; Unreadable for another type, a value
/// longer than kMaxStoredTextBytes or a failed read. The value may grow between asking for
/// its size and reading it, so the read is repeated.
StoredText QueryTextValue(HKEY key, const std::string& entry)
{
    const StoredText kUnreadable{StoredState::Unreadable, {}};
    std::vector<char> buffer;
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        DWORD type = 0;
        DWORD size = 0;
        const LONG status = RegQueryValueExA(key, entry.c_str(), nullptr, &type, nullptr, &size);
        if (status == ERROR_FILE_NOT_FOUND)
            return {};
        // The stored size counts the terminating NUL, which a text may lack.
        if (status != ERROR_SUCCESS || type != REG_SZ || size > kMaxStoredTextBytes + 1)
            return kUnreadable;
        // One byte more than the value, always NUL, ends a text stored without its own NUL.
        buffer.assign(static_cast<std::size_t>(size) + 1, '\0');
        DWORD readSize = size;
        const LONG read =
            RegQueryValueExA(key, entry.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &readSize);
        if (read == ERROR_MORE_DATA)
            continue;
        if (read != ERROR_SUCCESS || type != REG_SZ || readSize > size)
            return kUnreadable;
        buffer[readSize] = '\0';
        std::string text(buffer.data(), std::strlen(buffer.data()));
        if (text.size() > kMaxStoredTextBytes)
            return kUnreadable;
        return {StoredState::Read, std::move(text)};
    }
    return kUnreadable;
}

StoredInt QueryIntValue(HKEY key, const std::string& entry)
{
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    const LONG status = RegQueryValueExA(key, entry.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    if (status == ERROR_FILE_NOT_FOUND)
        return {};
    if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value)
        return {StoredState::Unreadable, 0};
    int result = 0;
    std::memcpy(&result, &value, sizeof result); // the same 32 bits, read as a signed number
    return {StoredState::Read, result};
}

LONG SetText(HKEY key, const std::string& entry, const std::string& value)
{
    const std::size_t length = std::strlen(value.c_str()); // up to the first NUL
    if (length >= std::numeric_limits<DWORD>::max())
        return ERROR_INVALID_PARAMETER;
    return RegSetValueExA(key, entry.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(length + 1));
}

LONG SetInt(HKEY key, const std::string& entry, int value)
{
    DWORD bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return RegSetValueExA(key, entry.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&bits), sizeof bits);
}
} // namespace

CSettingsStore::CSettingsStore(std::string settingsKey, std::string applicationName)
    : m_strRegistryKey(std::move(settingsKey)), m_strApplicationName(std::move(applicationName))
{}

std::optional<StoreFailure> CSettingsStore::Refusal() const
{
    return std::nullopt; // the registry has no file to be too large
}

StoredText CSettingsStore::QueryText(const std::string& section, const std::string& entry) const
{
    const CRegistryKey key(OpenSectionKey(m_strRegistryKey, m_strApplicationName, section));
    if (!key)
        return {StoredState::Unreadable, {}};
    return QueryTextValue(key.Get(), entry);
}

StoredInt CSettingsStore::QueryInt(const std::string& section, const std::string& entry) const
{
    const CRegistryKey key(OpenSectionKey(m_strRegistryKey, m_strApplicationName, section));
    if (!key)
        return {StoredState::Unreadable, 0};
    return QueryIntValue(key.Get(), entry);
}

bool CSettingsStore::WriteText(const std::string& section, const std::string& entry, const std::string& value)
{
    const CRegistryKey key(OpenSectionKey(m_strRegistryKey, m_strApplicationName, section));
    return key && SetText(key.Get(), entry, value) == ERROR_SUCCESS;
}

bool CSettingsStore::WriteInt(const std::string& section, const std::string& entry, int value)
{
    const CRegistryKey key(OpenSectionKey(m_strRegistryKey, m_strApplicationName, section));
    return key && SetInt(key.Get(), entry, value) == ERROR_SUCCESS;
}

std::optional<StoreFailure> CSettingsStore::WriteEntries(const std::string& section,
                                                         const std::vector<SettingsEntry>& values)
{
    const std::string place = Location() + '\\' + section;
    LONG status = ERROR_SUCCESS;
    const CRegistryKey key(OpenSectionKey(m_strRegistryKey, m_strApplicationName, section, status));
    if (!key)
        return StoreFailure{place, std::error_code(static_cast<int>(status), std::system_category()), {}};
    // Every value is tried, so one that fails costs no other; the first failure is told.
    std::optional<StoreFailure> failure;
    for (const SettingsEntry& value : values)
    {
        const auto* text = std::get_if<std::string>(&value.value);
        status = text != nullptr ? SetText(key.Get(), value.entry, *text)
                                 : SetInt(key.Get(), value.entry, std::get<int>(value.value));
        if (status != ERROR_SUCCESS && !failure)
            failure = StoreFailure{
                place + '\\' + value.entry, std::error_code(static_cast<int>(status), std::system_category()), {}};
    }
    return failure;
}

std::string CSettingsStore::Location() const
{
    std::string path = "HKEY_CURRENT_USER\\";
    path += kSoftwareKey;
    if (!m_strRegistryKey.empty())
        path += '\\' + m_strRegistryKey;
    return path + '\\' + m_strApplicationName;
}

std::string RunningApplicationName()
{
    // The path may be longer than MAX_PATH; the buffer grows until it holds all of it.
    std::vector<char> path(MAX_PATH);
    for (;;)
    {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size())
            return ApplicationNameFromPath(std::string(path.data(), length));
        if (path.size() >= 32768)
            return {};
        path.resize(path.size() * 2);
    }
}

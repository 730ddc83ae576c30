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
// A value of another type, put there by other means, reads as the default: the registry
// would otherwise copy the bytes of a text into the 4 bytes of a number. A REG_SZ stored
// without its NUL still reads whole, since the buffer it is read into has one more byte.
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

HKEY CreateOrOpen(HKEY parent, const std::string& name)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(parent, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return nullptr;
    return key;
}

/// HKCU\software\<settings key>\<application>\<section>, created where missing; none when
/// any level cannot be opened or created.
HKEY OpenSectionKey(const std::string& settingsKey, const std::string& applicationName, const std::string& section)
{
    HKEY software = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSoftwareKey, 0, kAccess, &software) != ERROR_SUCCESS)
        return nullptr;
    const CRegistryKey softwareKey(software);
    const CRegistryKey companyKey(CreateOrOpen(softwareKey.Get(), settingsKey));
    if (!companyKey)
        return nullptr;
    const CRegistryKey applicationKey(CreateOrOpen(companyKey.Get(), applicationName));
    if (!applicationKey)
        return nullptr;
    return CreateOrOpen(applicationKey.Get(), section);
}

/// The bytes of a REG_SZ value up to its first NUL; none for another type or a failed read.
/// The value may grow between asking for its size and reading it, so the read is repeated.
std::optional<std::string> QueryText(HKEY key, const std::string& entry)
{
    std::vector<char> buffer;
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueExA(key, entry.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
            return std::nullopt;
        if (size == std::numeric_limits<DWORD>::max())
            return std::nullopt;
        // One byte more than the value, always NUL, ends a text stored without its own NUL.
        buffer.assign(static_cast<std::size_t>(size) + 1, '\0');
        DWORD readSize = size;
        const LONG status =
            RegQueryValueExA(key, entry.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &readSize);
        if (status == ERROR_MORE_DATA)
            continue;
        if (status != ERROR_SUCCESS || type != REG_SZ || readSize > size)
            return std::nullopt;
        buffer[readSize] = '\0';
        return std::string(buffer.data(), std::strlen(buffer.data()));
    }
    return std::nullopt;
}

std::optional<int> QueryInt(HKEY key, const std::string& entry)
{
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegQueryValueExA(key, entry.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return std::nullopt;
    int result = 0;
    std::memcpy(&result, &value, sizeof result); // the same 32 bits, read as a signed number
    return result;
}
} // namespace

CSettingsStore::CSettingsStore(std::string settingsKey, std::string applicationName)
    : m_strRegistryKey(std::move(settingsKey)), m_strApplicationName(std::move(applicationName))
{}

std::string CSettingsStore::ReadText(const std::string& section, const std::string& entry,
                                     const std::string& defaultValue) const
{
    const CRegistryKey key(OpenSectionKey(m_strRegistryKey, m_strApplicationName, section));
    if (!key)
        return defaultValue;
    return QueryText(key.Get(), entry).value_or(defaultValue);
}

int CSettingsStore::ReadInt(const std::string& section, const std::string& entry, int defaultValue) const
{
    const CRegistryKey key(OpenSectionKey(m_strRegistryKey, m_strApplicationName, section));
    if (!key)
        return defaultValue;
    return QueryInt(key.Get(), entry).value_or(defaultValue);
}

bool CSettingsStore::WriteText(const std::string& section, const std::string& entry, const std::string& value)
{
    const CRegistryKey key(OpenSectionKey(m_strRegistryKey, m_strApplicationName, section));
    if (!key)
        return false;
    const std::size_t length = std::strlen(value.c_str()); // up to the first NUL
    if (length >= std::numeric_limits<DWORD>::max())
        return false;
    return RegSetValueExA(key.Get(), entry.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(length + 1)) == ERROR_SUCCESS;
}

bool CSettingsStore::WriteInt(const std::string& section, const std::string& entry, int value)
{
    const CRegistryKey key(OpenSectionKey(m_strRegistryKey, m_strApplicationName, section));
    if (!key)
        return false;
    DWORD bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return RegSetValueExA(key.Get(), entry.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&bits), sizeof bits) ==
           ERROR_SUCCESS;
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

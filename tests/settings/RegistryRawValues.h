#pragma once

// Registry values as they are stored, for the tests of the Windows settings: a value's type and
// bytes read past the store, and values put there as another program would.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

/// A value as the registry holds it.
struct SRawValue
{
    DWORD type = REG_NONE;
    std::string bytes;

    bool operator==(const SRawValue&) const = default;
};

/// The value's type and bytes under HKEY_CURRENT_USER\<keyPath>; type REG_NONE with no bytes
/// when it is absent.
inline SRawValue QueryRaw(const std::string& keyPath, const char* entry)
{
    SRawValue value;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return value;
    DWORD size = 0;
    if (RegQueryValueExA(key, entry, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS)
    {
        value.bytes.assign(size, '\0');
        RegQueryValueExA(key, entry, nullptr, &value.type, reinterpret_cast<BYTE*>(value.bytes.data()), &size);
        value.bytes.resize(size);
    }
    RegCloseKey(key);
    return value;
}

/// Stores the bytes as a value of the type under HKEY_CURRENT_USER\<keyPath>, creating the key,
/// as another program would. The bytes are copied into a buffer whose next byte is not NUL:
/// RegSetValueExA would otherwise end a text without a NUL with one of its own.
inline void PutRaw(const std::string& keyPath, const char* entry, DWORD type, const std::string& bytes)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_READ | KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    std::string buffer = bytes + 'X';
    const LSTATUS status = RegSetValueExA(key, entry, 0, type, reinterpret_cast<const BYTE*>(buffer.data()),
                                          static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
    ASSERT_EQ(status, ERROR_SUCCESS);
}

/// The four bytes of a REG_DWORD, little-endian.
inline std::string DwordBytes(DWORD value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

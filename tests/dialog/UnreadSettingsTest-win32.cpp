// The registry values of the dialog's settings, through a whole use of the dialog: a value of
// another type or size than the program writes, or too long to read, is shown as its default
// and left exactly as it was (type and bytes) unless the user changed that setting.
#include "dialog/SettingsSession.h"

#include "settings/SettingsStore.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{
std::string FreshApplicationName()
{
    std::random_device random;
    return "UnreadSettingsTest" + std::to_string(random());
}

std::string SectionPath(const std::string& applicationName)
{
    return "software\\Marrowick\\RTF2QASTOR22\\" + applicationName + "\\Main";
}

struct SRawValue
{
    DWORD type = REG_NONE;
    std::string bytes;
    bool operator==(const SRawValue&) const = default;
};

void PutRaw(const std::string& applicationName, const char* entry, const SRawValue& value)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, SectionPath(applicationName).c_str(), 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::string buffer = value.bytes + 'X'; // so that a text without NUL gets none
    const LSTATUS status = RegSetValueExA(key, entry, 0, value.type, reinterpret_cast<const BYTE*>(buffer.data()),
                                          static_cast<DWORD>(value.bytes.size()));
    RegCloseKey(key);
    ASSERT_EQ(status, ERROR_SUCCESS);
}

SRawValue QueryRaw(const std::string& applicationName, const char* entry)
{
    SRawValue value;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionPath(applicationName).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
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

void RemoveKey(const std::string& applicationName)
{
    RegDeleteTreeA(HKEY_CURRENT_USER, ("software\\Marrowick\\RTF2QASTOR22\\" + applicationName).c_str());
}

std::string DwordBytes(DWORD value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

SRawValue Text(const std::string& text)
{
    return {REG_SZ, text + '\0'};
}

/// One use of the dialog: it shows what was read, `change` does what the user did.
std::vector<DialogMessage> UseDialog(const std::string& applicationName, CConverterState& shownState,
                                     const std::function<void(CConverterState&)>& change = {})
{
    CSettingsStore store(kSettingsKey, applicationName);
    CConverterState state;
    std::vector<DialogMessage> told;
    RunWithSettings(
        store, state, [&](const DialogMessage& message) { told.push_back(message); },
        [&](CConverterState& shown) {
            shownState = shown;
            if (change)
                change(shown);
        });
    return told;
}
} // namespace

// Each value shows as its default, and after a use that left it alone it is still there with
// its type and bytes; the readable values around it are written back as they were.
TEST(UnreadSettings, RegistryValueNotReadIsKept)
{
    struct Case
    {
        const char* name;
        const char* entry;
        SRawValue stored;
    };
    const Case cases[] = {
        {"folder to expand", kEntryEditPath, {REG_EXPAND_SZ, std::string("%TEMP%\\r\0", 9)}},
        {"folder as a list", kEntryEditPath, {REG_MULTI_SZ, std::string("C:\\a\0C:\\b\0\0", 11)}},
        {"folder as binary bytes", kEntryDatabasePath, {REG_BINARY, std::string("C:\\x\0", 5)}},
        {"folder as a number", kEntryDatabasePath, {REG_DWORD, DwordBytes(0x00636261)}},
        {"folder longer than a read takes", kEntryEditPath, Text("C:\\" + std::string(kMaxStoredTextBytes, 'r'))},
        {"choice as the text 1", kEntryUseDimensionName, Text("1")},
        {"choice as 4 binary bytes", kEntryUseDimensionName, {REG_BINARY, DwordBytes(1)}},
        {"choice of 64 bits", kEntryUseDimensionName, {REG_QWORD, DwordBytes(1) + DwordBytes(0)}},
        {"choice of 2 bytes", kEntryUseDimensionName, {REG_DWORD, std::string("\1\0", 2)}},
        {"choice big-endian", kEntryUseDimensionName, {REG_DWORD_BIG_ENDIAN, DwordBytes(1)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string name = FreshApplicationName();
        PutRaw(name, kEntryDatabasePath, Text("C:\\DB"));
        PutRaw(name, kEntryEditPath, Text("C:\\Reports"));
        PutRaw(name, kEntryUseDimensionName, {REG_DWORD, DwordBytes(1)});
        PutRaw(name, c.entry, c.stored);

        CConverterState shown;
        EXPECT_TRUE(UseDialog(name, shown).empty());
        const std::string entry = c.entry;
        EXPECT_EQ(shown.m_strDatabasePath, entry == kEntryDatabasePath ? "" : "C:\\DB");
        EXPECT_EQ(shown.m_strEditPath, entry == kEntryEditPath ? "" : "C:\\Reports");
        EXPECT_EQ(shown.m_bUseDimensionName, entry == kEntryUseDimensionName ? 0 : 1);

        EXPECT_TRUE(QueryRaw(name, c.entry) == c.stored);
        if (entry != kEntryEditPath)
        {
            EXPECT_TRUE(QueryRaw(name, kEntryEditPath) == Text("C:\\Reports"));
        }
        if (entry != kEntryUseDimensionName)
        {
            EXPECT_TRUE((QueryRaw(name, kEntryUseDimensionName) == SRawValue{REG_DWORD, DwordBytes(1)}));
        }
        RemoveKey(name);
    }
}

// A setting the user changed replaces the value that could not be read, with the type the
// program writes.
TEST(UnreadSettings, RegistryValueChangedIsWritten)
{
    const std::string name = FreshApplicationName();
    PutRaw(name, kEntryEditPath, {REG_EXPAND_SZ, std::string("%TEMP%\0", 7)});
    PutRaw(name, kEntryUseDimensionName, Text("1"));
    PutRaw(name, kEntryDatabasePath, {REG_BINARY, std::string("C:\\x\0", 5)});
    CConverterState shown;
    EXPECT_TRUE(UseDialog(name, shown, [](CConverterState& state) {
                    state.m_strEditPath = "C:\\Typed";
                    state.OnDimension();
                }).empty());
    EXPECT_TRUE(QueryRaw(name, kEntryEditPath) == Text("C:\\Typed"));
    EXPECT_TRUE((QueryRaw(name, kEntryUseDimensionName) == SRawValue{REG_DWORD, DwordBytes(1)}));
    EXPECT_TRUE((QueryRaw(name, kEntryDatabasePath) == SRawValue{REG_BINARY, std::string("C:\\x\0", 5)}));
    RemoveKey(name);
}

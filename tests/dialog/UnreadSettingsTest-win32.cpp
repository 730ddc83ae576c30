// The registry values of the dialog's settings, through a whole use of the dialog: a value of
// another type or size than the program writes, or too long to read, is shown as its default
// and left exactly as it was (type and bytes) unless the user changed that setting.
#include "dialog/SettingsSession.h"

#include "settings/SettingsStore.h"
#include "tests/dialog/SettingsUse.h"
#include "tests/settings/RegistryRawValues.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string SectionPath(const std::string& applicationName)
{
    return "software\\Marrowick\\RTF2QASTOR22\\" + applicationName + "\\Main";
}

void PutValue(const std::string& applicationName, const char* entry, const SRawValue& value)
{
    PutRaw(SectionPath(applicationName), entry, value.type, value.bytes);
}

SRawValue ValueOf(const std::string& applicationName, const char* entry)
{
    return QueryRaw(SectionPath(applicationName), entry);
}

void RemoveKey(const std::string& applicationName)
{
    RegDeleteTreeA(HKEY_CURRENT_USER, ("software\\Marrowick\\RTF2QASTOR22\\" + applicationName).c_str());
}

SRawValue Text(const std::string& text)
{
    return {REG_SZ, text + '\0'};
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
        const std::string name = FreshApplicationName("UnreadSettingsTest");
        PutValue(name, kEntryDatabasePath, Text("C:\\DB"));
        PutValue(name, kEntryEditPath, Text("C:\\Reports"));
        PutValue(name, kEntryUseDimensionName, {REG_DWORD, DwordBytes(1)});
        PutValue(name, c.entry, c.stored);

        const SDialogUse use = UseDialog(name);
        EXPECT_TRUE(use.told.empty());
        const CConverterState& shown = use.shown;
        const std::string entry = c.entry;
        EXPECT_EQ(shown.m_strDatabasePath, entry == kEntryDatabasePath ? "" : "C:\\DB");
        EXPECT_EQ(shown.m_strEditPath, entry == kEntryEditPath ? "" : "C:\\Reports");
        EXPECT_EQ(shown.m_bUseDimensionName, entry == kEntryUseDimensionName ? 0 : 1);

        EXPECT_TRUE(ValueOf(name, c.entry) == c.stored);
        if (entry != kEntryEditPath)
        {
            EXPECT_TRUE(ValueOf(name, kEntryEditPath) == Text("C:\\Reports"));
        }
        if (entry != kEntryUseDimensionName)
        {
            EXPECT_TRUE((ValueOf(name, kEntryUseDimensionName) == SRawValue{REG_DWORD, DwordBytes(1)}));
        }
        RemoveKey(name);
    }
}

// A setting the user changed replaces the value that could not be read, with the type the
// program writes.
TEST(UnreadSettings, RegistryValueChangedIsWritten)
{
    const std::string name = FreshApplicationName("UnreadSettingsTest");
    PutValue(name, kEntryEditPath, {REG_EXPAND_SZ, std::string("%TEMP%\0", 7)});
    PutValue(name, kEntryUseDimensionName, Text("1"));
    PutValue(name, kEntryDatabasePath, {REG_BINARY, std::string("C:\\x\0", 5)});
    EXPECT_TRUE(UseDialog(name, [](CConverterState& state) {
                    state.m_strEditPath = "C:\\Typed";
                    state.OnDimension();
                }).told.empty());
    EXPECT_TRUE(ValueOf(name, kEntryEditPath) == Text("C:\\Typed"));
    EXPECT_TRUE((ValueOf(name, kEntryUseDimensionName) == SRawValue{REG_DWORD, DwordBytes(1)}));
    EXPECT_TRUE((ValueOf(name, kEntryDatabasePath) == SRawValue{REG_BINARY, std::string("C:\\x\0", 5)}));
    RemoveKey(name);
}

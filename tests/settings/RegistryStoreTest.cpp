// The registry store of Windows: the key path it creates, the types it writes, and values of
// every kind that other programs (or reg.exe) may have put there.

#include "settings/SettingsStore.h"
#include "tests/settings/RegistryRawValues.h"
#include "tests/settings/StoreSandbox.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr char kAbsent[] = "<absent>";
constexpr int kAbsentInt = 77;
constexpr char kSectionPath[] = "software\\Marrowick\\RTF2QASTOR22\\RTF2Qastor11\\Main";

bool KeyExists(const char* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

SRawValue QueryRaw(const char* entry)
{
    return ::QueryRaw(kSectionPath, entry);
}

void PutRaw(const char* entry, DWORD type, const std::string& bytes)
{
    ::PutRaw(kSectionPath, entry, type, bytes);
}

/// Runs a command line (a program of the system, such as reg.exe) and gives its exit code.
int RunCommand(std::string commandLine)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}
} // namespace

class RegistryStoreTest : public StoreSandboxTest
{};

// A read on a fresh account creates the whole key path down to the section, and gives the
// defaults without writing any value.
TEST_F(RegistryStoreTest, FirstReadCreatesTheKeyPathAndGivesTheDefaults)
{
    ASSERT_FALSE(KeyExists("software\\Marrowick"));
    const CSettingsStore store = Store();
    EXPECT_EQ(store.ReadText(kSettingsSection, kEntryDatabasePath, ""), "");
    EXPECT_EQ(store.ReadText(kSettingsSection, kEntryEditPath, kAbsent), kAbsent);
    EXPECT_EQ(store.ReadInt(kSettingsSection, kEntryUseDimensionName, 0), 0);
    EXPECT_TRUE(KeyExists(kSectionPath));
    EXPECT_EQ(QueryRaw(kEntryDatabasePath).type, static_cast<DWORD>(REG_NONE));
}

// Texts are REG_SZ with their NUL (an empty text is one NUL byte), numbers REG_DWORD.
TEST_F(RegistryStoreTest, ValuesAreStoredWithTheirTypes)
{
    CSettingsStore store = Store();
    ASSERT_TRUE(store.WriteText(kSettingsSection, kEntryDatabasePath, "C:\\Stats\\DB\\"));
    ASSERT_TRUE(store.WriteText(kSettingsSection, kEntryEditPath, ""));
    ASSERT_TRUE(store.WriteInt(kSettingsSection, kEntryUseDimensionName, 1));

    const SRawValue databasePath = QueryRaw(kEntryDatabasePath);
    EXPECT_EQ(databasePath.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(databasePath.bytes, std::string("C:\\Stats\\DB\\\0", 13));
    const SRawValue editPath = QueryRaw(kEntryEditPath);
    EXPECT_EQ(editPath.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(editPath.bytes, std::string(1, '\0'));
    const SRawValue use = QueryRaw(kEntryUseDimensionName);
    EXPECT_EQ(use.type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(use.bytes, DwordBytes(1));
}

// Values entered with reg.exe, as an administrator would, are read back.
TEST_F(RegistryStoreTest, ValuesPutThereWithRegAddAreReadBack)
{
    const std::string add = std::string("reg add \"HKCU\\") + kSectionPath + "\" /f /v ";
    ASSERT_EQ(RunCommand(add + "DatabasePath /t REG_SZ /d \"C:\\Stats\\My DB\""), 0);
    ASSERT_EQ(RunCommand(add + "EditPath /t REG_SZ /d \"D:\\Reports\""), 0);
    ASSERT_EQ(RunCommand(add + "UseDimensionName /t REG_DWORD /d 5"), 0);
    const CSettingsStore store = Store();
    EXPECT_EQ(store.ReadText(kSettingsSection, kEntryDatabasePath, kAbsent), "C:\\Stats\\My DB");
    EXPECT_EQ(store.ReadText(kSettingsSection, kEntryEditPath, kAbsent), "D:\\Reports");
    EXPECT_EQ(store.ReadInt(kSettingsSection, kEntryUseDimensionName, kAbsentInt), 5);

    ASSERT_EQ(RunCommand(add + "UseDimensionName /t REG_DWORD /d 0xffffffff"), 0);
    EXPECT_EQ(store.ReadInt(kSettingsSection, kEntryUseDimensionName, kAbsentInt), -1);
}

// A value of another type than the store writes gives the default, and the other values are
// still read. A short REG_SZ would otherwise fit the 4 bytes of a number.
TEST_F(RegistryStoreTest, ValueOfAnotherTypeGivesTheDefault)
{
    struct Case
    {
        const char* name;
        const char* entry;
        DWORD type;
        std::string bytes;
    };
    const Case cases[] = {
        {"number as a short text", kEntryUseDimensionName, REG_SZ, std::string("1\0", 2)},
        {"number as a long text", kEntryUseDimensionName, REG_SZ, std::string("12345678\0", 9)},
        {"number as 4 binary bytes", kEntryUseDimensionName, REG_BINARY, DwordBytes(1)},
        {"number as big-endian", kEntryUseDimensionName, REG_DWORD_BIG_ENDIAN, DwordBytes(1)},
        {"number as 64 bits", kEntryUseDimensionName, REG_QWORD, DwordBytes(1) + DwordBytes(0)},
        {"number of 2 bytes", kEntryUseDimensionName, REG_DWORD, std::string("\1\0", 2)},
        {"number without data", kEntryUseDimensionName, REG_NONE, ""},
        {"text as a number", kEntryEditPath, REG_DWORD, DwordBytes(0x00636261)},
        {"text as binary bytes", kEntryEditPath, REG_BINARY, std::string("C:\\x\0", 5)},
        {"text to expand", kEntryEditPath, REG_EXPAND_SZ, std::string("%TEMP%\0", 7)},
        {"text as a list", kEntryEditPath, REG_MULTI_SZ, std::string("C:\\a\0C:\\b\0\0", 11)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSettingsStore store = Store();
        ASSERT_TRUE(store.WriteText(kSettingsSection, kEntryDatabasePath, "C:\\DB"));
        ASSERT_TRUE(store.WriteText(kSettingsSection, kEntryEditPath, "C:\\Reports"));
        ASSERT_TRUE(store.WriteInt(kSettingsSection, kEntryUseDimensionName, 1));
        PutRaw(c.entry, c.type, c.bytes);
        EXPECT_EQ(store.ReadText(kSettingsSection, kEntryDatabasePath, kAbsent), "C:\\DB");
        if (std::string(c.entry) == kEntryEditPath)
        {
            EXPECT_EQ(store.ReadText(kSettingsSection, kEntryEditPath, kAbsent), kAbsent);
            EXPECT_EQ(store.ReadInt(kSettingsSection, kEntryUseDimensionName, kAbsentInt), 1);
        }
        else
        {
            EXPECT_EQ(store.ReadInt(kSettingsSection, kEntryUseDimensionName, kAbsentInt), kAbsentInt);
            EXPECT_EQ(store.ReadText(kSettingsSection, kEntryEditPath, kAbsent), "C:\\Reports");
        }
    }
}

// A REG_SZ that other programs stored without its NUL, or with a NUL inside, reads up to its
// end or its first NUL; nothing beyond the value's bytes is read.
TEST_F(RegistryStoreTest, TextsWithoutOrWithInnerNulRead)
{
    struct Case
    {
        const char* name;
        std::string stored;
        std::string expected;
    };
    const Case cases[] = {
        {"no NUL", "C:\\Reports", "C:\\Reports"},
        {"one byte, no NUL", "D", "D"},
        {"no bytes at all", "", ""},
        {"NUL inside", std::string("C:\\a\0C:\\b", 9), "C:\\a"},
        {"NUL first", std::string("\0xyz", 4), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PutRaw(kEntryEditPath, REG_SZ, c.stored);
        ASSERT_EQ(QueryRaw(kEntryEditPath).bytes.size(), c.stored.size()); // the NUL really is missing
        EXPECT_EQ(Store().ReadText(kSettingsSection, kEntryEditPath, kAbsent), c.expected);
    }
}

// Long folders are kept whole, both ways.
TEST_F(RegistryStoreTest, TextOf40000BytesRoundTrips)
{
    std::string text = "C:\\";
    while (text.size() < 40000)
        text += "Reports\\";
    text.resize(40000);
    CSettingsStore store = Store();
    ASSERT_TRUE(store.WriteText(kSettingsSection, kEntryEditPath, text));
    EXPECT_EQ(QueryRaw(kEntryEditPath).bytes.size(), 40001u);
    EXPECT_EQ(store.ReadText(kSettingsSection, kEntryEditPath, kAbsent), text);
}

// "UseDimensionName" with all 32 bits set reads as -1 and is written back as the same bits.
TEST_F(RegistryStoreTest, AllOnesIsWrittenBackUnchanged)
{
    PutRaw(kEntryUseDimensionName, REG_DWORD, DwordBytes(0xFFFFFFFF));
    CSettingsStore store = Store();
    const int value = store.ReadInt(kSettingsSection, kEntryUseDimensionName, 0);
    ASSERT_EQ(value, -1);
    ASSERT_TRUE(store.WriteInt(kSettingsSection, kEntryUseDimensionName, value));
    const SRawValue raw = QueryRaw(kEntryUseDimensionName);
    EXPECT_EQ(raw.type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(raw.bytes, DwordBytes(0xFFFFFFFF));
}

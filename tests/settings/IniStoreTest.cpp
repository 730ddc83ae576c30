// The INI file store of Linux: the file's own form, values another program put there, and
// damaged or cut files.

#include "settings/SettingsStore.h"
#include "tests/settings/SettingsTestFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
constexpr char kAbsent[] = "<absent>";
constexpr int kAbsentInt = 77;

QByteArray Bytes(const char* text)
{
    return QByteArray(text);
}
} // namespace

class IniStoreTest : public SettingsFolderTest
{};

// A fresh account: every value gives its default, and a read leaves no file behind.
TEST_F(IniStoreTest, FirstUseGivesTheDefaultsAndCreatesNothing)
{
    const CSettingsStore store = Store();
    EXPECT_EQ(store.ReadText(kSettingsSection, kEntryDatabasePath, ""), "");
    EXPECT_EQ(store.ReadText(kSettingsSection, kEntryEditPath, ""), "");
    EXPECT_EQ(store.ReadInt(kSettingsSection, kEntryUseDimensionName, 0), 0);
    EXPECT_EQ(store.ReadText(kSettingsSection, kEntryEditPath, kAbsent), kAbsent);
    EXPECT_FALSE(QFileInfo::exists(ConfigFolder()));
}

// The file lands at the documented place and stays readable for ordinary paths.
TEST_F(IniStoreTest, FirstSaveWritesAReadableIniFile)
{
    CSettingsStore store = Store();
    EXPECT_EQ(store.Location(), QFile::encodeName(IniPath()).toStdString());
    EXPECT_TRUE(store.WriteText(kSettingsSection, kEntryDatabasePath, "/home/ann/qastor/db"));
    EXPECT_TRUE(store.WriteText(kSettingsSection, kEntryEditPath, "/home/ann/reports"));
    EXPECT_TRUE(store.WriteInt(kSettingsSection, kEntryUseDimensionName, 1));
    EXPECT_EQ(ReadFile(IniPath()).toStdString(), "[Main]\n"
                                                 "DatabasePath=/home/ann/qastor/db\n"
                                                 "EditPath=/home/ann/reports\n"
                                                 "UseDimensionName=1\n");
    // The lock and temporary files of the write are gone again.
    EXPECT_EQ(QDir(StoreFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("RTF2Qastor11.ini")});
}

// An empty text is a value of its own in the file.
TEST_F(IniStoreTest, EmptyTextIsAnEmptyValueInTheFile)
{
    CSettingsStore store = Store();
    ASSERT_TRUE(store.WriteText(kSettingsSection, kEntryEditPath, ""));
    EXPECT_TRUE(ReadFile(IniPath()).contains("\nEditPath=\n"));
}

// What another program may have put in the file: numbers in the unsigned 32-bit range read
// as their bit pattern, anything else gives the default while the other values still read.
TEST_F(IniStoreTest, StoredIntegerFormsAndGarbage)
{
    struct Case
    {
        const char* stored;
        int expected;
    };
    const Case cases[] = {
        {"4294967295", -1},
        {"2147483648", INT_MIN},
        {"-2147483648", INT_MIN},
        {"2147483647", INT_MAX},
        {"007", 7},
        {"\"5\"", 5},
        {"-0", 0},
        {"abc", kAbsentInt},
        {"1.5", kAbsentInt},
        {"1e3", kAbsentInt},
        {"0x10", kAbsentInt},
        {"+5", kAbsentInt},
        {"5abc", kAbsentInt},
        {"true", kAbsentInt},
        {"", kAbsentInt},
        {"4294967296", kAbsentInt},
        {"-2147483649", kAbsentInt},
        {"99999999999999999999999999", kAbsentInt},
        {"1,2", kAbsentInt},
        {"@ByteArray(5)", kAbsentInt},
        {"\"\\x35\\x35\"", 55},
    };
    int row = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        const std::string name = "row" + std::to_string(++row);
        const CSettingsStore store = Store(name);
        WriteFile(IniPath(name), Bytes("[Main]\nDatabasePath=/db\nUseDimensionName=") + Bytes(c.stored) +
                                     Bytes("\nEditPath=/reports\n"));
        EXPECT_EQ(store.ReadInt(kSettingsSection, kEntryUseDimensionName, kAbsentInt), c.expected);
        EXPECT_EQ(store.ReadText(kSettingsSection, kEntryDatabasePath, kAbsent), "/db");
        EXPECT_EQ(store.ReadText(kSettingsSection, kEntryEditPath, kAbsent), "/reports");
    }
}

// The all-ones value put there as an unsigned number is written back as the same 32 bits.
TEST_F(IniStoreTest, AllOnesIsWrittenBackUnchanged)
{
    WriteFile(IniPath(), "[Main]\nUseDimensionName=4294967295\n");
    CSettingsStore store = Store();
    const int value = store.ReadInt(kSettingsSection, kEntryUseDimensionName, 0);
    ASSERT_EQ(value, -1);
    ASSERT_TRUE(store.WriteInt(kSettingsSection, kEntryUseDimensionName, value));
    EXPECT_EQ(store.ReadInt(kSettingsSection, kEntryUseDimensionName, 0), -1);
    EXPECT_EQ(static_cast<unsigned>(store.ReadInt(kSettingsSection, kEntryUseDimensionName, 0)), 0xFFFFFFFFu);
}

// Damaged files: what can be read is read, the rest gives its default, nothing crashes.
TEST_F(IniStoreTest, DamagedFileGivesWhatCanBeRead)
{
    struct Case
    {
        const char* name;
        QByteArray content;
        std::string databasePath;
        std::string editPath;
        int useDimensionName;
    };
    const Case cases[] = {
        {"garbage bytes only", QByteArray("\x00\x01\xff\xfe\x1a\x80[[=\n\x00=\xc3", 13), kAbsent, kAbsent, kAbsentInt},
        {"garbage before the section",
         QByteArray("\xff\xfe\x00 junk ]]\n=\n", 14) + "[Main]\nDatabasePath=/db\nEditPath=/rep\nUseDimensionName=1\n",
         "/db", "/rep", 1},
        {"garbage line inside the section", "[Main]\nDatabasePath=/db\n\xff\x01 no equals sign\nUseDimensionName=1\n",
         "/db", kAbsent, 1},
        {"truncated in a key", "[Main]\nDatabasePath=/db\nEditPath=/rep\nUseDimen", "/db", "/rep", kAbsentInt},
        {"truncated in a quoted value", "[Main]\nUseDimensionName=5\nDatabasePath=\"  /d", "  /d", kAbsent, 5},
        {"truncated section header", "[Mai", kAbsent, kAbsent, kAbsentInt},
        {"value of another type", "[Main]\nDatabasePath=/a,/b\nEditPath=/rep\nUseDimensionName=abc\n", kAbsent, "/rep",
         kAbsentInt},
        {"byte array cut off", "[Main]\nDatabasePath=@ByteArray(/d\nEditPath=@Byte\nUseDimensionName=1\n", kAbsent,
         kAbsent, 1},
        {"other stored types",
         "[Main]\nDatabasePath=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\nEditPath=@Invalid()\n"
         "UseDimensionName=@Rect(1 2 3 4)\n",
         kAbsent, kAbsent, kAbsentInt},
        {"an integer stored as a typed value", "[Main]\nUseDimensionName=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n",
         kAbsent, kAbsent, 5},
        {"only carriage returns", "[Main]\rDatabasePath=/db\rUseDimensionName=1\r", "/db", kAbsent, 1},
        {"section twice", "[Main]\nDatabasePath=/one\n[Other]\nx=1\n[Main]\nEditPath=/two\n", "/one", "/two",
         kAbsentInt},
    };
    int row = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string name = "row" + std::to_string(++row);
        const CSettingsStore store = Store(name);
        WriteFile(IniPath(name), c.content);
        EXPECT_EQ(store.ReadText(kSettingsSection, kEntryDatabasePath, kAbsent), c.databasePath);
        EXPECT_EQ(store.ReadText(kSettingsSection, kEntryEditPath, kAbsent), c.editPath);
        EXPECT_EQ(store.ReadInt(kSettingsSection, kEntryUseDimensionName, kAbsentInt), c.useDimensionName);
    }
}

// A good file cut at every length: each value is its default or (a prefix of) what was stored.
TEST_F(IniStoreTest, FileCutAtEveryLengthNeverGivesForeignValues)
{
    CSettingsStore writer = Store();
    const std::string databasePath = "  /d b/\"q\" \\x;#  ";
    const std::string editPath = "/home/J\xfcrgen/%=,";
    ASSERT_TRUE(writer.WriteText(kSettingsSection, kEntryDatabasePath, databasePath));
    ASSERT_TRUE(writer.WriteText(kSettingsSection, kEntryEditPath, editPath));
    ASSERT_TRUE(writer.WriteInt(kSettingsSection, kEntryUseDimensionName, -1));
    const QByteArray good = ReadFile(IniPath());

    const CSettingsStore store = Store();
    for (qsizetype length = 0; length <= good.size(); ++length)
    {
        SCOPED_TRACE(length);
        WriteFile(IniPath(), good.left(length));
        const std::string readDatabasePath = store.ReadText(kSettingsSection, kEntryDatabasePath, "");
        const std::string readEditPath = store.ReadText(kSettingsSection, kEntryEditPath, "");
        const int readUse = store.ReadInt(kSettingsSection, kEntryUseDimensionName, 0);
        EXPECT_TRUE(databasePath.starts_with(readDatabasePath)) << readDatabasePath;
        EXPECT_TRUE(editPath.starts_with(readEditPath)) << readEditPath;
        EXPECT_TRUE(readUse == 0 || readUse == -1) << readUse;
        if (length == good.size())
        {
            EXPECT_EQ(readDatabasePath, databasePath);
            EXPECT_EQ(readEditPath, editPath);
            EXPECT_EQ(readUse, -1);
        }
    }
}

// Writing to a damaged file succeeds, keeps what could be read and leaves a clean file.
TEST_F(IniStoreTest, WriteToDamagedFileRepairsIt)
{
    WriteFile(IniPath(), QByteArray("\xff\x00garbage\n[Main]\nDatabasePath=/db\n\x01junk\n", 36));
    CSettingsStore store = Store();
    EXPECT_TRUE(store.WriteInt(kSettingsSection, kEntryUseDimensionName, 1));
    EXPECT_EQ(store.ReadText(kSettingsSection, kEntryDatabasePath, kAbsent), "/db");
    EXPECT_EQ(store.ReadInt(kSettingsSection, kEntryUseDimensionName, kAbsentInt), 1);
    EXPECT_EQ(ReadFile(IniPath()).toStdString(), "[Main]\nDatabasePath=/db\nUseDimensionName=1\n");
}

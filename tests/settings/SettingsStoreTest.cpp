// The settings store's contract, against whichever store is built: the INI file on Linux,
// the registry on Windows (StoreSandbox.h gives each test a store of its own).

#include "settings/SettingsStore.h"
#include "tests/settings/StoreSandbox.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{
constexpr char kAbsent[] = "<absent>";
constexpr int kAbsentInt = 77;
} // namespace

class SettingsStoreTest : public StoreSandboxTest
{};

// Each text must come back byte for byte, whatever syntax or encoding of the store it collides with.
TEST_F(SettingsStoreTest, TextsRoundTripByteForByte)
{
    if (!KeepsEveryByte())
        GTEST_SKIP() << "the system's ANSI code page does not keep every byte";
    std::string allBytes;
    for (int byte = 1; byte < 256; ++byte)
        allBytes += static_cast<char>(byte);
    // As long as a read takes, with the few bytes put around it below.
    std::string longText;
    while (longText.size() < kMaxStoredTextBytes)
        longText += allBytes;
    longText.resize(kMaxStoredTextBytes - 16);

    struct Case
    {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"ordinary path", "/home/ann/reports"},
        {"Windows path with trailing backslash", "C:\\Data\\QASTOR\\"},
        {"blanks at both ends", "  /a b/c  "},
        {"all six whitespace bytes", "\t\n\v\f\r /x \r\n"},
        {"INI specials", "%=;#\"'\\,[]{}$&"},
        {"starts with a quote", "\"/a\" b"},
        {"looks like a section", "[Main]"},
        {"newline then a key", "x\n[Main]\nUseDimensionName=7"},
        {"looks like a byte array", "@ByteArray(x)"},
        {"looks like an invalid value", "@Invalid()"},
        {"at signs", "@@"},
        {"comma list", "a,b,c"},
        {"escape-like text", "\\x41\\0\\n"},
        {"valid UTF-8", "/home/J\xc3\xbcrgen/Berichte \xe2\x82\xac"},
        {"Latin-1, not UTF-8", "/home/J\xfcrgen/\xe9t\xe9"},
        {"lone continuation byte", "\x80"},
        {"cut UTF-8 sequence", "ab\xc3"},
        {"byte order mark", "\xef\xbb\xbf/x"},
        {"encoded surrogate", "\xed\xa0\x80"},
        {"overlong slash", "\xc0\xaf"},
        {"0xFF 0xFE", "\xff\xfe"},
        {"every byte but NUL", allBytes},
        {"long text", longText},
        {"empty text", ""},
    };
    CSettingsStore store = Store();
    ASSERT_TRUE(store.WriteInt(kSettingsSection, kEntryUseDimensionName, 3));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(store.WriteText(kSettingsSection, kEntryDatabasePath, c.text));
        ASSERT_TRUE(store.WriteText(kSettingsSection, kEntryEditPath, "/before" + c.text + "after/"));
        EXPECT_EQ(store.ReadText(kSettingsSection, kEntryDatabasePath, kAbsent), c.text);
        EXPECT_EQ(store.ReadText(kSettingsSection, kEntryEditPath, kAbsent), "/before" + c.text + "after/");
        // A text that leaks out of its value would change the neighbouring integer.
        EXPECT_EQ(store.ReadInt(kSettingsSection, kEntryUseDimensionName, kAbsentInt), 3);
    }
}

// Each byte alone and between others: catches an escape that is lost at the value's edge.
TEST_F(SettingsStoreTest, EveryByteRoundTripsAloneAndInside)
{
    if (!KeepsEveryByte())
        GTEST_SKIP() << "the system's ANSI code page does not keep every byte";
    CSettingsStore store = Store();
    for (int byte = 1; byte < 256; ++byte)
    {
        SCOPED_TRACE(byte);
        const std::string alone(1, static_cast<char>(byte));
        ASSERT_TRUE(store.WriteText(kSettingsSection, kEntryDatabasePath, alone));
        ASSERT_TRUE(store.WriteText(kSettingsSection, kEntryEditPath, "a" + alone + "1"));
        EXPECT_EQ(store.ReadText(kSettingsSection, kEntryDatabasePath, kAbsent), alone);
        EXPECT_EQ(store.ReadText(kSettingsSection, kEntryEditPath, kAbsent), "a" + alone + "1");
    }
}

// An empty text is a stored value, not a missing one; a NUL ends a text as in the registry.
TEST_F(SettingsStoreTest, EmptyTextIsStoredAndNulEndsAText)
{
    CSettingsStore store = Store();
    ASSERT_TRUE(store.WriteText(kSettingsSection, kEntryEditPath, ""));
    EXPECT_EQ(store.ReadText(kSettingsSection, kEntryEditPath, kAbsent), "");

    ASSERT_TRUE(store.WriteText(kSettingsSection, kEntryDatabasePath, std::string("/a\0/b", 5)));
    EXPECT_EQ(store.ReadText(kSettingsSection, kEntryDatabasePath, kAbsent), "/a");
}

// 0, 1, other values and the all-ones pattern come back unchanged.
TEST_F(SettingsStoreTest, IntegersRoundTrip)
{
    CSettingsStore store = Store();
    for (const int value : {0, 1, 5, -1, INT_MIN, INT_MAX})
    {
        SCOPED_TRACE(value);
        ASSERT_TRUE(store.WriteInt(kSettingsSection, kEntryUseDimensionName, value));
        EXPECT_EQ(store.ReadInt(kSettingsSection, kEntryUseDimensionName, kAbsentInt), value);
    }
}

// A copy of the executable under another name keeps its own settings.
TEST_F(SettingsStoreTest, AnotherApplicationNameHasItsOwnSettings)
{
    CSettingsStore original = Store();
    ASSERT_TRUE(original.WriteText(kSettingsSection, kEntryDatabasePath, "/db"));
    ASSERT_TRUE(original.WriteInt(kSettingsSection, kEntryUseDimensionName, 1));
    const CSettingsStore copy = Store("Copy of RTF2Qastor11");
    EXPECT_EQ(copy.ReadText(kSettingsSection, kEntryDatabasePath, kAbsent), kAbsent);
    EXPECT_EQ(copy.ReadInt(kSettingsSection, kEntryUseDimensionName, kAbsentInt), kAbsentInt);
    EXPECT_EQ(copy.Location(), ExpectedLocation("Copy of RTF2Qastor11"));
    EXPECT_EQ(original.Location(), ExpectedLocation());
}

// A store that cannot be reached: defaults on read, failure on write, no message, no crash.
TEST_F(SettingsStoreTest, UnreachableStoreGivesDefaultsAndFailsWrites)
{
    for (const StoreObstacle& obstacle : Obstacles())
    {
        SCOPED_TRACE(obstacle.name);
        obstacle.block();
        CSettingsStore store = Store();
        EXPECT_EQ(store.ReadText(kSettingsSection, kEntryDatabasePath, ""), "");
        EXPECT_FALSE(store.WriteText(kSettingsSection, kEntryDatabasePath, "/db"));
        EXPECT_FALSE(store.WriteText(kSettingsSection, kEntryEditPath, ""));
        EXPECT_FALSE(store.WriteInt(kSettingsSection, kEntryUseDimensionName, 1));
        EXPECT_EQ(store.ReadText(kSettingsSection, kEntryDatabasePath, ""), "");
        EXPECT_EQ(store.ReadText(kSettingsSection, kEntryEditPath, kAbsent), kAbsent);
        EXPECT_EQ(store.ReadInt(kSettingsSection, kEntryUseDimensionName, 0), 0);
        obstacle.unblock();
        // Once the obstacle is gone the unsaved values must not turn up.
        EXPECT_EQ(store.ReadText(kSettingsSection, kEntryDatabasePath, kAbsent), kAbsent);
        EXPECT_EQ(store.ReadInt(kSettingsSection, kEntryUseDimensionName, kAbsentInt), kAbsentInt);
    }
}

// A query tells an absent value from one it read and from one it did not read: a text up to
// kMaxStoredTextBytes is read, one byte more is not (and is not cut to fit).
TEST_F(SettingsStoreTest, QueryTellsAbsentReadAndUnreadable)
{
    CSettingsStore store = Store();
    EXPECT_EQ(store.QueryText(kSettingsSection, kEntryEditPath).state, StoredState::Absent);
    EXPECT_EQ(store.QueryInt(kSettingsSection, kEntryUseDimensionName).state, StoredState::Absent);

    const std::string longest = "/" + std::string(kMaxStoredTextBytes - 1, 'r');
    ASSERT_TRUE(store.WriteText(kSettingsSection, kEntryEditPath, longest));
    ASSERT_TRUE(store.WriteText(kSettingsSection, kEntryDatabasePath, longest + "d"));
    ASSERT_TRUE(store.WriteInt(kSettingsSection, kEntryUseDimensionName, -1));
    const StoredText edit = store.QueryText(kSettingsSection, kEntryEditPath);
    EXPECT_EQ(edit.state, StoredState::Read);
    EXPECT_TRUE(edit.value == longest);
    EXPECT_EQ(store.QueryText(kSettingsSection, kEntryDatabasePath).state, StoredState::Unreadable);
    EXPECT_EQ(store.ReadText(kSettingsSection, kEntryDatabasePath, kAbsent), kAbsent);
    const StoredInt naming = store.QueryInt(kSettingsSection, kEntryUseDimensionName);
    EXPECT_EQ(naming.state, StoredState::Read);
    EXPECT_EQ(naming.value, -1);

    // Written in one go, the values read back; a value not named is left alone.
    EXPECT_FALSE(
        store.WriteEntries(kSettingsSection, {{kEntryEditPath, std::string("/one go")}, {kEntryUseDimensionName, 5}})
            .has_value());
    EXPECT_EQ(store.ReadText(kSettingsSection, kEntryEditPath, kAbsent), "/one go");
    EXPECT_EQ(store.ReadInt(kSettingsSection, kEntryUseDimensionName, 0), 5);
    EXPECT_EQ(store.QueryText(kSettingsSection, kEntryDatabasePath).state, StoredState::Unreadable);
}

// A store that cannot be reached tells why a write in one go failed, and where.
TEST_F(SettingsStoreTest, UnreachableStoreTellsWhyWritingFailed)
{
    for (const StoreObstacle& obstacle : Obstacles())
    {
        SCOPED_TRACE(obstacle.name);
        obstacle.block();
        CSettingsStore store = Store();
        const std::optional<StoreFailure> failure =
            store.WriteEntries(kSettingsSection, {{kEntryEditPath, std::string("/x")}});
        obstacle.unblock();
        ASSERT_TRUE(failure.has_value());
        EXPECT_FALSE(failure->place.empty());
        EXPECT_TRUE(failure->error || !failure->reason.empty());
        EXPECT_EQ(store.ReadText(kSettingsSection, kEntryEditPath, kAbsent), kAbsent);
    }
}

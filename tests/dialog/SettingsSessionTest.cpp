// Start-up and shut-down with the real settings store of this build (the INI file in a
// private config folder, or the registry of the test's own prefix): defaults, values read
// into the state, and what is written back however the dialog ended.
#include "dialog/SettingsSession.h"

#include "platform/PathSeparator.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
// A store of its own per test, so tests never see each other's values.
std::string FreshApplicationName()
{
    std::random_device random;
    return "DialogSessionTest" + std::to_string(random());
}

CSettingsStore OpenStore(const std::string& name)
{
    return CSettingsStore(kSettingsKey, name);
}

TEST(SettingsSession, EmptyStoreGivesTheDefaults)
{
    CSettingsStore store = OpenStore(FreshApplicationName());
    CConverterState state;
    state.m_strEditPath = "stale";
    state.m_bUseDimensionName = 7;
    LoadSettings(store, state);
    EXPECT_EQ(state.m_strEditPath, "");
    EXPECT_EQ(state.m_strDatabasePath, "");
    EXPECT_EQ(state.m_bUseDimensionName, 0);
    EXPECT_EQ(state.Naming(), NamingChoice::FeatureName);
}

// What the dialog leaves in the state is what the next start reads; an unclicked choice is
// written back exactly as read, all 32 bits of it.
TEST(SettingsSession, RoundTripThroughTheDialog)
{
    struct Case
    {
        int stored;
        bool clickFeatureName;
        int written;
    };
    for (const Case c : {Case{5, false, 5}, Case{-1, false, -1}, Case{0, false, 0}, Case{5, true, 0}})
    {
        SCOPED_TRACE(c.stored);
        const std::string name = FreshApplicationName();
        {
            CSettingsStore store = OpenStore(name);
            ASSERT_TRUE(store.WriteText("Main", "DatabasePath", "/stats/db/"));
            ASSERT_TRUE(store.WriteText("Main", "EditPath", " /reports with blanks "));
            ASSERT_TRUE(store.WriteInt("Main", "UseDimensionName", c.stored));
        }
        CSettingsStore store = OpenStore(name);
        CConverterState state;
        bool ran = false;
        RunWithSettings(store, state, [&](CConverterState& shown) {
            ran = true;
            EXPECT_EQ(shown.m_strDatabasePath, "/stats/db/");
            EXPECT_EQ(shown.m_strEditPath, " /reports with blanks ");
            EXPECT_EQ(shown.m_bUseDimensionName, c.stored);
            if (c.clickFeatureName)
                shown.OnFeatureName();
            shown.m_strEditPath = ""; // the user emptied the field
        });
        EXPECT_TRUE(ran);
        const CSettingsStore reread = OpenStore(name);
        EXPECT_EQ(reread.ReadText("Main", "EditPath", "<absent>"), "");
        EXPECT_EQ(reread.ReadText("Main", "DatabasePath", "<absent>"), "/stats/db/");
        EXPECT_EQ(reread.ReadInt("Main", "UseDimensionName", 12345), c.written);
    }
}
// The store keeps the folders as the statistics database reads them: on Windows the ANSI code
// page's bytes (as every earlier version stored them), which the dialog holds as UTF-8; a
// folder that code page cannot hold is not stored, and the value stored before stays. POSIX
// keeps the bytes as they are.
TEST(SettingsSession, FoldersAreStoredAsTheDatabaseReadsThem)
{
    const bool windows = kPathSeparator == '\\';
    const std::string ansi = "C:\\Pr\xFC"
                             "fung\\"; // "Prüfung" in cp1252
    const std::string utf8 = "C:\\Pr\xC3\xBC"
                             "fung\\";
    const std::string name = FreshApplicationName();
    CSettingsStore store = OpenStore(name);
    ASSERT_TRUE(store.WriteText("Main", "EditPath", windows ? ansi : utf8));
    ASSERT_TRUE(store.WriteText("Main", "DatabasePath", windows ? ansi : utf8));
    CConverterState state;
    CSettingsSession session(store);
    EXPECT_FALSE(session.Load(state));
    EXPECT_EQ(state.m_strEditPath, utf8);

    state.m_strDatabasePath = "D:\\\xD0\x96\\"; // "Ж", beyond the Western code page
    const std::optional<DialogMessage> told = session.Save(state);
    EXPECT_EQ(told.has_value(), windows);
    if (told)
    {
        EXPECT_EQ(told->text, "The settings could not be saved: the database folder has characters that the "
                              "system's ANSI code page, in which the statistics database reads it, cannot hold");
    }
    EXPECT_EQ(store.ReadText("Main", "EditPath", ""), windows ? ansi : utf8);
    EXPECT_EQ(store.ReadText("Main", "DatabasePath", ""), windows ? ansi : state.m_strDatabasePath);
}
// The reading choices are kept as the naming choice is: read into the state, written back as
// read unless the user changed them, and a value of another type left alone until then. A
// build that knows only the first three values, writing its own, loses none of them.
TEST(SettingsSession, ReadingChoicesAreKeptLikeTheOthers)
{
    struct Case
    {
        const char* name;
        std::optional<int> stored; ///< nothing: absent
        bool storedAsText;         ///< a value of another type, put there by other means
        std::optional<int> chosen; ///< what the user set in the dialog; nothing: left alone
        int shown;
        std::string written; ///< as ReadText/ReadInt see the value afterwards
    };
    const Case cases[] = {
        {"absent, left alone", std::nullopt, false, std::nullopt, 0, "0"},
        {"absent, chosen", std::nullopt, false, 1, 0, "1"},
        {"stored 5, left alone", 5, false, std::nullopt, 5, "5"},
        {"stored 1, turned off", 1, false, 0, 1, "0"},
        {"of another type, left alone", 1, true, std::nullopt, 0, "text"},
        {"of another type, chosen", 1, true, 1, 0, "1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const char* entry : {kEntryFillByName, kEntryDecimalComma, kEntryDecodeNames})
        {
            SCOPED_TRACE(entry);
            const std::string name = FreshApplicationName();
            CSettingsStore store = OpenStore(name);
            if (c.stored)
            {
                ASSERT_TRUE(c.storedAsText ? store.WriteText("Main", entry, "text")
                                           : store.WriteInt("Main", entry, *c.stored));
            }
            CConverterState state;
            RunWithSettings(store, state, [&](CConverterState& shown) {
                int& member = std::string(entry) == kEntryFillByName     ? shown.m_bFillByName
                              : std::string(entry) == kEntryDecimalComma ? shown.m_bDecimalComma
                                                                         : shown.m_bDecodeNames;
                EXPECT_EQ(member, c.shown);
                if (c.chosen)
                    member = *c.chosen;
            });
            const StoredInt value = store.QueryInt("Main", entry);
            EXPECT_EQ(value.state == StoredState::Read ? std::to_string(value.value)
                                                       : store.ReadText("Main", entry, "<absent>"),
                      c.written);
        }
    }

    // An older build reads and writes only DatabasePath, EditPath and UseDimensionName.
    const std::string name = FreshApplicationName();
    CSettingsStore store = OpenStore(name);
    CConverterState state;
    RunWithSettings(store, state, [](CConverterState& shown) {
        shown.m_bFillByName = 1;
        shown.m_bDecimalComma = 1;
    });
    const std::vector<SettingsEntry> older{
        {kEntryDatabasePath, std::string("/db/")}, {kEntryEditPath, std::string("/r/")}, {kEntryUseDimensionName, 1}};
    ASSERT_FALSE(store.WriteEntries("Main", older));
    CConverterState next;
    LoadSettings(store, next);
    EXPECT_EQ(next.m_strEditPath, "/r/");
    EXPECT_EQ(next.Reading(), (ReadingChoices{FillChoice::ByName, true, false}));
    EXPECT_EQ(next.MakeRequest().reading, next.Reading());
    EXPECT_EQ(next.MakeRequest().readingFrom, ChoiceSource::Settings);
}
} // namespace

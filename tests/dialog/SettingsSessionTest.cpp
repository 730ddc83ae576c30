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
} // namespace

// The application name the settings are filed under.

#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>

TEST(SettingsApplicationNameTest, FileNameWithoutFolderAndExtension)
{
    struct Case
    {
        const char* path;
        const char* name;
    };
    const Case cases[] = {
        {"RTF2Qastor11.EXE", "RTF2Qastor11"},
        {"RTF2Qastor11", "RTF2Qastor11"},
        {"/usr/bin/RTF2Qastor11", "RTF2Qastor11"},
        {"C:\\X\\RTF2Qastor11.exe", "RTF2Qastor11"},
        {"C:RTF2Qastor11.exe", "RTF2Qastor11"},
        {"D:\\Tools\\Copy of RTF2Qastor11.exe", "Copy of RTF2Qastor11"},
        // A dot in a folder name must not cut the name: cutting the whole path at its last
        // "." first would give "b/RTF2Qastor11"-style names on systems without extensions.
        {"/home/a.b/RTF2Qastor11", "RTF2Qastor11"},
        {"C:\\Program Files\\v1.2\\RTF2Qastor11", "RTF2Qastor11"},
        {"./RTF2Qastor11", "RTF2Qastor11"},
        {"/opt/rtf/RTF2Qastor11.v2.exe", "RTF2Qastor11.v2"},
        {"/mixed\\sep/RTF2Qastor11.exe", "RTF2Qastor11"},
        {"/usr/bin/.hidden", ""},
        {"/usr/bin/", ""},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ApplicationNameFromPath(c.path), c.name);
    }
}

TEST(SettingsApplicationNameTest, RunningExecutableGivesItsOwnName)
{
    EXPECT_EQ(RunningApplicationName(), "settings_tests");
}

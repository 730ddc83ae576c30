// The INI file of the dialog's settings, through a whole use of the dialog: a value that could
// not be read stays in the file as it was unless the user changed that setting, a file far
// too large for a settings file is refused at the start and left alone, and a file that cannot
// be written is told at the end.
#include "dialog/SettingsSession.h"

#include "settings/SettingsStore.h"
#include "tests/dialog/SettingsUse.h"
#include "tests/support/CliRunner.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace
{
std::string IniPath(const std::string& applicationName)
{
    return CSettingsStore(kSettingsKey, applicationName).Location();
}

void PutIni(const std::string& applicationName, const std::string& bytes)
{
    const std::string path = IniPath(applicationName);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, bytes);
}

struct SUnreadCase
{
    const char* name;
    const char* entry;
    std::string line; ///< the value's line in the file, as another program left it
};

std::vector<SUnreadCase> UnreadCases()
{
    return {
        {"number as a word", kEntryUseDimensionName, "UseDimensionName=yes"},
        {"number beyond 32 bits", kEntryUseDimensionName, "UseDimensionName=4294967296"},
        {"number below 32 bits", kEntryUseDimensionName, "UseDimensionName=-2147483649"},
        {"number with a fraction", kEntryUseDimensionName, "UseDimensionName=1.5"},
        {"number as a list", kEntryUseDimensionName, "UseDimensionName=1, 2"},
        {"text as a list", kEntryEditPath, "EditPath=/a, /b"},
        {"text as an invalid value", kEntryDatabasePath, "DatabasePath=@Invalid()"},
        {"text longer than a read takes", kEntryEditPath, "EditPath=/" + std::string(kMaxStoredTextBytes, 'r')},
    };
}

std::string IniWith(const SUnreadCase& c)
{
    std::string ini = "[Main]\n";
    for (const char* entry : {kEntryDatabasePath, kEntryEditPath, kEntryUseDimensionName})
    {
        if (std::string(entry) == c.entry)
            ini += c.line + "\n";
        else if (std::string(entry) == kEntryUseDimensionName)
            ini += "UseDimensionName=1\n";
        else
            ini += std::string(entry) + "=/kept/" + entry + "\n";
    }
    return ini;
}
} // namespace

// Each unreadable value shows as its default and is still in the file, unchanged, after a use
// that left it alone; the values that could be read are written back as they were.
TEST(UnreadSettings, IniValueNotReadIsKept)
{
    for (const SUnreadCase& c : UnreadCases())
    {
        SCOPED_TRACE(c.name);
        const std::string name = FreshApplicationName("UnreadSettingsTest");
        PutIni(name, IniWith(c));
        const SDialogUse use = UseDialog(name);
        EXPECT_TRUE(use.told.empty());
        const CConverterState& shownState = use.shown;
        if (std::string(c.entry) == kEntryUseDimensionName)
        {
            EXPECT_EQ(shownState.m_bUseDimensionName, kDefaultUseDimensionName);
        }
        else if (std::string(c.entry) == kEntryEditPath)
        {
            EXPECT_EQ(shownState.m_strEditPath, "");
        }

        const std::string after = ReadBytes(IniPath(name));
        EXPECT_NE(after.find("\n" + c.line + "\n"), std::string::npos) << after.substr(0, 300);
        const CSettingsStore store(kSettingsKey, name);
        if (std::string(c.entry) != kEntryUseDimensionName)
        {
            EXPECT_EQ(store.ReadInt(kSettingsSection, kEntryUseDimensionName, 0), 1);
        }
        if (std::string(c.entry) != kEntryEditPath)
        {
            EXPECT_EQ(store.ReadText(kSettingsSection, kEntryEditPath, ""), "/kept/EditPath");
        }
    }
}

// A setting the user changed is written over the value that could not be read.
TEST(UnreadSettings, IniValueChangedIsWritten)
{
    const std::string name = FreshApplicationName("UnreadSettingsTest");
    PutIni(name, "[Main]\nDatabasePath=@Invalid()\nEditPath=/a, /b\nUseDimensionName=yes\n");
    EXPECT_TRUE(UseDialog(name, [](CConverterState& shown) {
                    shown.m_strEditPath = "/typed";
                    shown.OnDimension();
                }).told.empty());
    const CSettingsStore store(kSettingsKey, name);
    EXPECT_EQ(store.ReadText(kSettingsSection, kEntryEditPath, "<absent>"), "/typed");
    EXPECT_EQ(store.ReadInt(kSettingsSection, kEntryUseDimensionName, 77), 1);
    EXPECT_NE(ReadBytes(IniPath(name)).find("\nDatabasePath=@Invalid()\n"), std::string::npos);
}

// A folder typed longer than a read takes would never come back: it is not written, and the
// user is told; the other values are saved.
TEST(UnreadSettings, TextTooLongToReadIsToldNotWritten)
{
    const std::string name = FreshApplicationName("UnreadSettingsTest");
    PutIni(name, "[Main]\nEditPath=/before\n");
    const auto told = UseDialog(name, [](CConverterState& shown) {
                          shown.m_strEditPath = "/" + std::string(kMaxStoredTextBytes, 'r');
                          shown.m_strDatabasePath = "/db";
                      }).told;
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, "The settings could not be saved: the report folder is longer than 65536 bytes, more "
                            "than the settings keep");
    const CSettingsStore store(kSettingsKey, name);
    EXPECT_EQ(store.ReadText(kSettingsSection, kEntryEditPath, ""), "/before");
    EXPECT_EQ(store.ReadText(kSettingsSection, kEntryDatabasePath, ""), "/db");
}

// A 200 MB file is no settings file of this program: it is not read (which would take
// seconds), the user is told at the start, and it is left exactly as it was.
TEST(UnreadSettings, HugeIniIsRefusedAndLeftAlone)
{
    const std::string name = FreshApplicationName("UnreadSettingsTest");
    const std::string head = "[Main]\nEditPath=/huge\n";
    PutIni(name, head);
    const std::uintmax_t size = 200u * 1024 * 1024;
    std::filesystem::resize_file(IniPath(name), size); // sparse: no disk is filled
    const auto told = UseDialog(name, [](CConverterState& shown) {
                          EXPECT_EQ(shown.m_strEditPath, "");
                          shown.m_strEditPath = "/typed";
                      }).told;
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, "The settings could not be read: '" + IniPath(name) +
                                "': it holds 209715200 bytes, more than a settings file of 4194304 bytes would.\nThe "
                                "file is left as it is; the folders and the naming choice start empty, and what is "
                                "chosen now is not saved.");
    EXPECT_EQ(std::filesystem::file_size(IniPath(name)), size);
    std::ifstream file(IniPath(name), std::ios::binary);
    std::string start(head.size(), '\0');
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    EXPECT_EQ(start, head);
}

// A settings file the user may read but not write: what was changed cannot be kept, and the
// user is told so once, at the end, with the file and the system's reason. (Root writes
// through any permission, so a root test runs the use of the dialog as another user.)
TEST(UnreadSettings, ReadOnlyIniIsToldOnce)
{
    const std::string name = FreshApplicationName("UnreadSettingsTest");
    PutIni(name, "[Main]\nEditPath=/before\n");
    const std::string ini = IniPath(name);
    ASSERT_EQ(chmod(ini.c_str(), 0444), 0);
    // The other user must reach the file through its folders.
    for (std::filesystem::path folder = std::filesystem::path(ini).parent_path(); folder != folder.root_path();
         folder = folder.parent_path())
    {
        struct stat status = {};
        if (stat(folder.c_str(), &status) == 0 && (status.st_mode & S_IXOTH) == 0)
            GTEST_SKIP() << folder << " cannot be passed by another user";
    }
    const CScratchFolder scratch;
    CliRunOptions options;
    options.bAsNobody = geteuid() == 0;
    const CliRunResult result = RunCli(SETTINGS_SESSION_HELPER, {name, "/typed"}, scratch.Path(), options);
    chmod(ini.c_str(), 0644);
    ASSERT_TRUE(result.bStarted) << result.startProblem;
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "The settings could not be saved: '" + ini + "': Permission denied\n");
    EXPECT_EQ(ReadBytes(ini), "[Main]\nEditPath=/before\n");
}

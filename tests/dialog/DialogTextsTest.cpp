// The texts both front ends show: every control of the main dialog has a tooltip and an
// accessible name, the edits say what they hold, and the resources keep their exact words.
#include "dialog/ControlTexts.h"
#include "dialog/DialogTemplates.h"
#include "dialog/HelpText.h"
#include "dialog/StringTable.h"
#include "dialog/SystemCommand.h"
#include "res/Version.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
TEST(DialogTexts, EveryControlIsDescribed)
{
    for (const DialogTemplate* dialog : {&kMainDialog, &kAboutBox, &kReadingDialog})
    {
        for (const ControlTemplate& control : dialog->controls)
        {
            SCOPED_TRACE(std::string(control.name));
            const ControlTexts* texts = FindControlTexts(control.name);
            ASSERT_NE(texts, nullptr);
            EXPECT_EQ(texts->id, control.id);
            EXPECT_FALSE(texts->tooltip.empty());
            EXPECT_FALSE(texts->accessibleName.empty());
            EXPECT_EQ(texts->placeholder.empty(), control.kind != ControlKind::Edit);
        }
    }
    EXPECT_EQ(FindControlTexts("editDatabasePath")->placeholder, "Database folder");
    EXPECT_EQ(FindControlTexts("editEditPath")->placeholder, "Report folder: the import file is written here");
    EXPECT_EQ(kBrowseTitle, "Choose the reports to convert");
    EXPECT_EQ(kDbPathTitle, "Choose a file of the statistics database");
    EXPECT_EQ(FindControlTexts("nothing"), nullptr);
}

// Identifiers and object names are unique within each template: a front end finds each
// control by either.
TEST(DialogTexts, TemplatesNameEachControlOnce)
{
    for (const DialogTemplate* dialog : {&kMainDialog, &kAboutBox, &kReadingDialog})
    {
        std::set<std::string_view> names;
        std::set<int> ids;
        for (const ControlTemplate& control : dialog->controls)
        {
            EXPECT_TRUE(names.insert(control.name).second) << control.name;
            if (control.id != kIdStatic)
            {
                EXPECT_TRUE(ids.insert(control.id).second) << control.id;
            }
        }
    }
    EXPECT_EQ(kMainDialog.id, 102);
    EXPECT_EQ(kMainDialog.caption, "RTF2Qastor11");
    EXPECT_EQ(kAboutBox.id, 100);
    EXPECT_EQ(kAboutBox.caption, "About RTF2Qastor11");
    // The whole version, the one --version gives, not the first two parts of it.
    EXPECT_EQ(kAboutBox.controls[1].caption, std::string("RTF2Qastor11 Version ") + kProductVersion);
}

TEST(DialogTexts, StringTableAndSystemCommands)
{
    EXPECT_EQ(LoadResourceString(kIdsAboutBox), "&About RTF2Qastor11...");
    // 102 is the main dialog's id and no string's; an unknown id gives an empty text.
    EXPECT_EQ(LoadResourceString(102), "");
    for (unsigned id = 16; id <= 31; ++id)
        EXPECT_TRUE(IsAboutCommand(id)) << id;
    // 16 to 31 differ only in their low four bits, which Windows reserves in system commands.
    // 0x110 shares the low byte 0x10 but must not match.
    for (unsigned id : {0u, 15u, 0x20u, 0x110u, 0xF010u, 0xF060u})
        EXPECT_FALSE(IsAboutCommand(id)) << id;
}

TEST(DialogTexts, HelpNamesEveryStep)
{
    const DialogMessage help = HelpMessage();
    for (const char* word : {"Browse", "DB Path", "Dimension", "FeatureName", "Process", "QASTOR11.TMP", "folder",
                             "Cancel", "Escape", "Complete"})
        EXPECT_NE(help.text.find(word), std::string::npos) << word;
}
} // namespace

// Drops on the report list: dropped files as they are, a dropped folder by the reports
// directly inside it, sorted by name, and a plain account when a drop gives nothing.
#include "dialog/ReportDrop.h"
#include "dialog/ConverterState.h"

#include "platform/PathSeparator.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{
class ReportDropTest : public ::testing::Test
{
protected:
    // A path inside the scratch folder, "/" written as the platform's separator.
    std::string Path(std::string relative = {}) const
    {
        if (relative.empty())
            return m_folder.Path();
        std::replace(relative.begin(), relative.end(), '/', kPathSeparator);
        return m_folder.File(relative);
    }
    void AddFile(const std::string& relative) const { WriteBytes(Path(relative), ""); }
    void AddFolder(const std::string& relative) const { std::filesystem::create_directories(Path(relative)); }

    void SetUp() override
    {
        AddFolder("reports");
        for (const char* name : {"z.Rtf", "a.rtf", "notes.txt", "B.RTF", "a.rtf.bak"})
            AddFile("reports/" + std::string(name));
        AddFolder("reports/inner.rtf"); // a folder, even with a report's name
        AddFile("reports/inner.rtf/deep.rtf");
        AddFolder("empty");
        AddFile("loose.rtf");
    }

    CScratchFolder m_folder;
};

// A folder gives its report files, case-free by name, and nothing from its subfolders.
TEST_F(ReportDropTest, FolderGivesItsReportsSortedByName)
{
    const DroppedReports dropped = ReportsOfDrop({Path("reports")});
    EXPECT_EQ(dropped.reports,
              (std::vector<std::string>{Path("reports/a.rtf"), Path("reports/B.RTF"), Path("reports/z.Rtf")}));
    EXPECT_TRUE(dropped.skipped.empty());
}

// Files and folders keep the order they were dropped in; a dropped file is taken whatever
// its name, as Browse with "All Files" would.
TEST_F(ReportDropTest, FilesAndFoldersKeepTheirOrder)
{
    const DroppedReports dropped = ReportsOfDrop({Path("reports/notes.txt"), Path("reports"), Path("loose.rtf")});
    EXPECT_EQ(dropped.reports,
              (std::vector<std::string>{Path("reports/notes.txt"), Path("reports/a.rtf"), Path("reports/B.RTF"),
                                        Path("reports/z.Rtf"), Path("loose.rtf")}));
}

// What gives nothing is kept with its reason; the state is left alone and the user is told.
TEST_F(ReportDropTest, NothingAddedIsSaid)
{
    CConverterState state;
    state.m_listReports = {"kept.rtf"};
    state.m_strEditPath = "kept";
    const auto message = state.ApplyDrop({Path("empty"), Path("gone.rtf")});
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(state.m_listReports, std::vector<std::string>{"kept.rtf"});
    EXPECT_EQ(state.m_strEditPath, "kept");
    EXPECT_EQ(message->text, "Nothing was added to the list of reports:\nthe folder '" + Path("empty") +
                                 "' holds no reports (RTF (*.RTF))\n'" + Path("gone.rtf") + "' does not exist");
}

// A drop that gives reports is a Browse that chose them: the list is replaced and the report
// folder is their common folder; a missing path among them costs nothing.
TEST_F(ReportDropTest, DropIsABrowse)
{
    CConverterState state;
    state.m_listReports = {"old.rtf"};
    EXPECT_FALSE(state.ApplyDrop({Path("gone.rtf"), Path("reports")}).has_value());
    EXPECT_EQ(state.m_listReports.size(), 3U);
    EXPECT_EQ(state.m_strEditPath, Path("reports"));

    EXPECT_FALSE(state.ApplyDrop({Path("loose.rtf")}).has_value());
    EXPECT_EQ(state.m_listReports, std::vector<std::string>{Path("loose.rtf")});
    EXPECT_EQ(state.m_strEditPath, Path() + kPathSeparator);
}

// Names equal but for case still sort the same way on every system.
TEST(SortByName, IgnoresCaseThenBytes)
{
    // Bytes above 0x7F (UTF-8 beyond ASCII) come after every ASCII letter, whatever the sign
    // of char.
    std::vector<std::string> beyond{"\xD0\x96.rtf", "z.rtf", "\xC3\xA9.rtf", "A.rtf"};
    SortByName(beyond);
    EXPECT_EQ(beyond, (std::vector<std::string>{"A.rtf", "z.rtf", "\xC3\xA9.rtf", "\xD0\x96.rtf"}));

    std::vector<std::string> names{"b.rtf", "B.rtf", "a10.rtf", "A2.rtf", "_x.rtf", "a.rtf"};
    SortByName(names);
    EXPECT_EQ(names, (std::vector<std::string>{"_x.rtf", "a.rtf", "a10.rtf", "A2.rtf", "B.rtf", "b.rtf"}));
}
} // namespace

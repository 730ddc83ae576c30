// Editing the report list: Remove, Clear list, "Add reports..." and a drop with Ctrl held
// append, a dropped folder is the report folder itself, and the status text counts the list
// and names the reports that are listed more than once.
#include "dialog/ConverterState.h"
#include "dialog/ReportListMenu.h"
#include "dialog/ReportListStatus.h"

#include "platform/PathSeparator.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{
std::string P(std::string path)
{
    std::replace(path.begin(), path.end(), '/', kPathSeparator);
    return path;
}

CConverterState Listed(std::vector<std::string> reports, std::string editPath = P("/r/"))
{
    CConverterState state;
    for (std::string& report : reports)
        report = P(report);
    state.m_listReports = std::move(reports);
    state.m_strEditPath = std::move(editPath);
    state.m_strDatabasePath = P("/db/");
    return state;
}
} // namespace

// Remove takes exactly the selected entries, whatever order they are given in; positions past
// the end and repeated ones change nothing more. Neither Remove nor Clear list moves a folder.
TEST(ReportList, RemoveAndClearKeepTheRest)
{
    struct Case
    {
        std::vector<std::size_t> positions;
        std::vector<std::string> left;
        std::optional<std::size_t> next; ///< the entry to select afterwards
    };
    for (const Case& c :
         {Case{{1}, {"/r/a.rtf", "/r/c.rtf", "/r/d.rtf"}, 1}, Case{{3, 0}, {"/r/b.rtf", "/r/c.rtf"}, 0},
          Case{{2, 2, 9}, {"/r/a.rtf", "/r/b.rtf", "/r/d.rtf"}, 2}, Case{{3}, {"/r/a.rtf", "/r/b.rtf", "/r/c.rtf"}, 2},
          Case{{}, {"/r/a.rtf", "/r/b.rtf", "/r/c.rtf", "/r/d.rtf"}, std::nullopt},
          Case{{7}, {"/r/a.rtf", "/r/b.rtf", "/r/c.rtf", "/r/d.rtf"}, std::nullopt},
          Case{{0, 1, 2, 3}, {}, std::nullopt}})
    {
        CConverterState state = Listed({"/r/a.rtf", "/r/b.rtf", "/r/c.rtf", "/r/d.rtf"});
        EXPECT_EQ(state.RemoveReports(c.positions), c.next);
        std::vector<std::string> left;
        for (const std::string& path : c.left)
            left.push_back(P(path));
        EXPECT_EQ(state.m_listReports, left);
        EXPECT_EQ(state.m_strEditPath, P("/r/"));
    }

    CConverterState state = Listed({"/r/a.rtf", "/r/b.rtf"});
    state.ClearReports();
    EXPECT_TRUE(state.m_listReports.empty());
    EXPECT_EQ(state.m_strEditPath, P("/r/"));
    EXPECT_EQ(state.m_strDatabasePath, P("/db/"));
}

// "Add reports..." joins the chosen files to the end and leaves the report folder where the
// list is; into an empty list it is a Browse, folder and all. Browse still replaces.
TEST(ReportList, AddReportsAppends)
{
    CConverterState state = Listed({"/r/a.rtf"});
    state.AppendReportSelection(std::vector<std::string>{P("/s/b.rtf"), P("/s/c.rtf")});
    EXPECT_EQ(state.m_listReports, (std::vector<std::string>{P("/r/a.rtf"), P("/s/b.rtf"), P("/s/c.rtf")}));
    EXPECT_EQ(state.m_strEditPath, P("/r/"));

    state.AppendReportSelection(std::vector<std::string>{}); // cancelled
    EXPECT_EQ(state.m_listReports.size(), 3U);

    CConverterState empty = Listed({}, P("/typed"));
    empty.AppendReportSelection(std::vector<std::string>{P("/s/b.rtf")});
    EXPECT_EQ(empty.m_listReports, std::vector<std::string>{P("/s/b.rtf")});
    EXPECT_EQ(empty.m_strEditPath, P("/s/"));

    state.ApplyReportSelection(std::vector<std::string>{P("/t/x.rtf")});
    EXPECT_EQ(state.m_listReports, std::vector<std::string>{P("/t/x.rtf")});
    EXPECT_EQ(state.m_strEditPath, P("/t/"));
}

// The menu offers Remove only with a selection and Clear list only with entries.
TEST(ReportList, MenuCommandsFollowTheList)
{
    EXPECT_FALSE(IsReportListCommandEnabled(ReportListCommand::Remove, 3, 0));
    EXPECT_TRUE(IsReportListCommandEnabled(ReportListCommand::Remove, 3, 2));
    EXPECT_FALSE(IsReportListCommandEnabled(ReportListCommand::ClearList, 0, 0));
    EXPECT_TRUE(IsReportListCommandEnabled(ReportListCommand::ClearList, 1, 0));
    EXPECT_TRUE(IsReportListCommandEnabled(ReportListCommand::AddReports, 0, 0));
}

// A menu opened from the keyboard starts where Enter does something: Preview records... with a
// selection, Clear list with entries only, Add reports... in an empty list.
TEST(ReportList, KeyboardMenuStartsOnAUsableEntry)
{
    const struct
    {
        std::size_t count;
        std::size_t selected;
        ReportListCommand first;
    } cases[] = {
        {3, 1, ReportListCommand::Preview},
        {3, 0, ReportListCommand::ClearList},
        {0, 0, ReportListCommand::AddReports},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.count) + " listed, " + std::to_string(c.selected) + " selected");
        EXPECT_EQ(kReportListMenu[FirstEnabledReportListEntry(c.count, c.selected)].command, c.first);
    }
}

// Each menu command reaches exactly one of the front end's actions: the ones that open a
// window leave the list as it was, Remove and Clear list edit it before it is shown again.
TEST(ReportList, MenuCommandsReachTheirAction)
{
    struct Case
    {
        ReportListCommand command;
        std::string reached;
        std::size_t listed;
    };
    for (const Case& c : {Case{ReportListCommand::AddReports, "add", 3}, Case{ReportListCommand::Preview, "preview", 3},
                          Case{ReportListCommand::History, "history", 3}, Case{ReportListCommand::Remove, "list 1", 2},
                          Case{ReportListCommand::ClearList, "list none", 0}})
    {
        CConverterState state = Listed({"/r/a.rtf", "/r/b.rtf", "/r/c.rtf"});
        std::vector<std::string> reached;
        state.RunReportListCommand(c.command, {1},
                                   {
                                       .addReports = [&] { reached.push_back("add"); },
                                       .preview = [&] { reached.push_back("preview"); },
                                       .history = [&] { reached.push_back("history"); },
                                       .showList =
                                           [&](std::optional<std::size_t> next) {
                                               reached.push_back(next ? "list " + std::to_string(*next) : "list none");
                                           },
                                   });
        EXPECT_EQ(reached, std::vector<std::string>{c.reached}) << static_cast<int>(c.command);
        EXPECT_EQ(state.m_listReports.size(), c.listed) << static_cast<int>(c.command);
    }
}

class ReportListDropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_folder.File("reports"));
        std::filesystem::create_directories(m_folder.File("single"));
        std::filesystem::create_directories(m_folder.File("other"));
        for (const char* name : {"reports/a.rtf", "reports/b.rtf", "single/only.rtf", "other/c.rtf", "loose.rtf"})
            WriteBytes(File(name), "");
    }
    std::string File(const std::string& relative) const { return m_folder.File(P(relative)); }

    CScratchFolder m_folder;
};

// A dropped folder is the report folder itself: with one report in it, with a file dropped
// beside it from its parent, and given with a trailing separator. The first of several
// dropped folders is taken; files alone give their folder as Browse does.
TEST_F(ReportListDropTest, DroppedFolderIsTheReportFolder)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> dropped;
        std::string editPath;
    };
    for (const Case& c : {Case{"one report inside", {File("single")}, File("single")},
                          Case{"with a file of the parent", {File("loose.rtf"), File("reports")}, File("reports")},
                          Case{"trailing separator", {File("reports") + kPathSeparator}, File("reports")},
                          Case{"two folders", {File("other"), File("reports")}, File("other")},
                          Case{"files alone", {File("reports/a.rtf"), File("other/c.rtf")}, m_folder.Path()}})
    {
        SCOPED_TRACE(c.name);
        CConverterState state = Listed({"/old.rtf"});
        EXPECT_FALSE(state.ApplyDrop(c.dropped).has_value());
        EXPECT_EQ(state.m_strEditPath, c.editPath);
        EXPECT_EQ(std::count(state.m_listReports.begin(), state.m_listReports.end(), P("/old.rtf")), 0);
    }
}

// With Ctrl held a drop appends and keeps the report folder; into an empty list it sets it.
// A drop that gives nothing changes nothing, appending or not.
TEST_F(ReportListDropTest, CtrlDropAppends)
{
    CConverterState state = Listed({"/old.rtf"});
    EXPECT_FALSE(state.ApplyDrop({File("reports")}, ListChange::Append).has_value());
    EXPECT_EQ(state.m_listReports,
              (std::vector<std::string>{P("/old.rtf"), File("reports/a.rtf"), File("reports/b.rtf")}));
    EXPECT_EQ(state.m_strEditPath, P("/r/"));

    EXPECT_TRUE(state.ApplyDrop({File("gone")}, ListChange::Append).has_value());
    EXPECT_EQ(state.m_listReports.size(), 3U);

    CConverterState empty = Listed({}, "");
    EXPECT_FALSE(empty.ApplyDrop({File("single")}, ListChange::Append).has_value());
    EXPECT_EQ(empty.m_strEditPath, File("single"));
}

// The count, and the entries that repeat an earlier one: the same text or another spelling of
// the same file; a missing file by its text.
TEST_F(ReportListDropTest, StatusCountsAndNamesRepeats)
{
    EXPECT_EQ(ReportListStatus({}), "No reports");
    EXPECT_EQ(ReportListStatus({File("loose.rtf")}), "1 report");
    EXPECT_EQ(ReportListStatus({File("reports/a.rtf"), File("reports/b.rtf"), File("loose.rtf")}), "3 reports");

    const std::string otherSpelling = m_folder.File(P("reports/../reports/a.rtf"));
    const std::vector<std::string> list{File("reports/a.rtf"), File("loose.rtf"), otherSpelling,
                                        File("gone.rtf"),      File("gone.rtf"),  File("reports/a.rtf")};
    EXPECT_EQ(RepeatedReports(list), (std::vector<std::size_t>{2, 4, 5}));
    EXPECT_EQ(ReportListStatus(list), "6 reports; listed more than once: a.rtf, gone.rtf");

    std::vector<std::string> many;
    for (const char* name : {"reports/a.rtf", "reports/b.rtf", "other/c.rtf", "loose.rtf", "single/only.rtf"})
    {
        many.push_back(File(name));
        many.push_back(File(name));
    }
    EXPECT_EQ(ReportListStatus(many), "10 reports; listed more than once: a.rtf, b.rtf, c.rtf and 2 more");
}

// The platform-free rules of the dialog: folders from a selection, the join without a
// doubled separator, case-free filter patterns and dialog units.
#include "DialogUnits.h"
#include "FileFilters.h"
#include "FileSelection.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
struct SelectionCase
{
    const char* name;
    std::vector<std::string> chosen;
    std::string pathName;
    std::string fileTitle;
    std::string reportFolder;
    std::vector<std::string> listed;
};

// GoogleTest prints a parameter without PrintTo as its raw bytes, heap pointers included.
void PrintTo(const SelectionCase& c, std::ostream* os)
{
    *os << c.name;
}

class SelectionTest : public ::testing::TestWithParam<SelectionCase>
{
};

TEST_P(SelectionTest, GivesFolderAndEntries)
{
    const SelectionCase& c = GetParam();
    const ReportSelection selection = DescribeSelection(c.chosen);
    EXPECT_EQ(selection.pathName, c.pathName);
    EXPECT_EQ(selection.fileTitle, c.fileTitle);
    EXPECT_EQ(ReportFolderOf(selection), c.reportFolder);
    EXPECT_EQ(SelectedPaths(selection), c.listed);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, SelectionTest,
    ::testing::Values(
        // One file: its folder with the trailing separator.
        SelectionCase{"OneFile", {"/r/a.rtf"}, "/r/a.rtf", "a.rtf", "/r/", {"/r/a.rtf"}},
        // Several: the folder without the trailing separator; order as chosen.
        SelectionCase{"SeveralFiles", {"/r/b.rtf", "/r/a.rtf"}, "/r", "", "/r", {"/r/b.rtf", "/r/a.rtf"}},
        // Several in the root: the root keeps its separator and the join doubles nothing.
        SelectionCase{"SeveralInRoot", {"/a.rtf", "/b.rtf"}, "/", "", "/", {"/a.rtf", "/b.rtf"}},
        SelectionCase{"OneInRoot", {"/a.rtf"}, "/a.rtf", "a.rtf", "/", {"/a.rtf"}},
        // Dropped from different folders: their common folder, full paths kept.
        SelectionCase{"DifferentFolders", {"/r/x/a.rtf", "/r/y/b.rtf"}, "/r", "", "/r", {"/r/x/a.rtf", "/r/y/b.rtf"}},
        // A shared name prefix is no shared folder.
        SelectionCase{"PrefixIsNoFolder", {"/rep/a.rtf", "/reports/b.rtf"}, "/", "", "/", {"/rep/a.rtf", "/reports/b.rtf"}},
        SelectionCase{"SameFileTwice", {"/r/a.rtf", "/r/a.rtf"}, "/r", "", "/r", {"/r/a.rtf", "/r/a.rtf"}},
        // Bytes beyond ASCII and blanks pass unchanged.
        SelectionCase{"NonAsciiBytes", {"/r\xE9s ult/a b.rtf"}, "/r\xE9s ult/a b.rtf", "a b.rtf", "/r\xE9s ult/", {"/r\xE9s ult/a b.rtf"}},
        SelectionCase{"Nothing", {}, "", "", "", {}}),
    [](const ::testing::TestParamInfo<SelectionCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(FileSelection, JoinAddsOneSeparatorOnly)
{
    EXPECT_EQ(JoinFolderAndName("/r", "a.rtf"), "/r/a.rtf");
    EXPECT_EQ(JoinFolderAndName("/r/", "a.rtf"), "/r/a.rtf");
    EXPECT_EQ(JoinFolderAndName("/", "a.rtf"), "/a.rtf");
    EXPECT_EQ(JoinFolderAndName("", "a.rtf"), "a.rtf");
}

TEST(FileSelection, DirectoryOfKeepsRoots)
{
    EXPECT_EQ(DirectoryOf("/r/s/a.rtf"), "/r/s");
    EXPECT_EQ(DirectoryOf("/a.rtf"), "/");
    EXPECT_EQ(DirectoryOf("/"), "/");
    EXPECT_EQ(DirectoryOf("a.rtf"), "");
}

// The database folder is the chosen file's folder with its separator; the name goes.
TEST(FileSelection, DatabaseFolderDropsTheName)
{
    EXPECT_EQ(DatabaseFolderOf("/stats/parts.dbd"), "/stats/");
    EXPECT_EQ(DatabaseFolderOf("/stats/notes.txt"), "/stats/");
    EXPECT_EQ(DatabaseFolderOf("/parts.dbd"), "/");
    EXPECT_EQ(DatabaseFolderOf("/a b/c.d/e.DBD"), "/a b/c.d/");
}

// Case-sensitive matchers still find A.RTF, a.rtf and a.Rtf.
TEST(FileFilters, PatternsIgnoreCase)
{
    EXPECT_EQ(CaseFreePattern("*.rtf"), "*.[Rr][Tt][Ff]");
    EXPECT_EQ(CaseFreePattern("*.DBD"), "*.[Dd][Bb][Dd]");
    EXPECT_EQ(CaseFreePattern("*"), "*");
    EXPECT_EQ(CaseFreePattern("x_1.?"), "[Xx]_1.?");
    EXPECT_EQ(QtNameFilter(kReportFilters[0]), "RTF (*.RTF) (*.[Rr][Tt][Ff])");
    EXPECT_EQ(QtNameFilter(kReportFilters[1]), "All Files (*.*) (*)");
    EXPECT_EQ(QtNameFilter(kDatabaseFilters[0]), "DBD (*.DBD) (*.[Dd][Bb][Dd])");
}

// The classic conversion: 6 x 13 base units make dialog 102 483 x 288 pixels.
TEST(DialogUnits, ConvertWithRounding)
{
    const DialogBaseUnits units = BaseUnitsFromMetrics(312, 13);  // 52 letters of 6 pixels
    EXPECT_EQ(units.cx, 6);
    EXPECT_EQ(units.cy, 13);
    const QRect dialog = DialogRectToPixels(units, 0, 0, 322, 177);
    EXPECT_EQ(dialog.width(), 483);
    EXPECT_EQ(dialog.height(), 288);  // 287.625 rounds up
    EXPECT_EQ(MulDiv(7, 6, 4), 11);   // 10.5 rounds away from zero
    EXPECT_EQ(MulDiv(-7, 6, 4), -11);
    EXPECT_EQ(MulDiv(1, 1, 0), 0);
    EXPECT_EQ(BaseUnitsFromMetrics(337, 16).cx, 6);  // 6.48 average rounds to 6
    EXPECT_EQ(BaseUnitsFromMetrics(339, 16).cx, 7);  // 6.52 rounds to 7
}
} // namespace

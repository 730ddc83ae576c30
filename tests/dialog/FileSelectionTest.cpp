// The file-selection rules: folders from a selection, the join without a doubled separator,
// and the file filters in their classic, Qt and matching forms.
#include "dialog/FileSelection.h"
#include "dialog/FileFilters.h"

#include "platform/PathSeparator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// A path written with "/" in the platform's own separator, so each case holds on every build.
std::string P(std::string path)
{
    std::replace(path.begin(), path.end(), '/', kPathSeparator);
    return path;
}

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
{};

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
        SelectionCase{"OneFile", {P("/r/a.rtf")}, P("/r/a.rtf"), "a.rtf", P("/r/"), {P("/r/a.rtf")}},
        // Several: the folder without the trailing separator; order as chosen.
        SelectionCase{
            "SeveralFiles", {P("/r/b.rtf"), P("/r/a.rtf")}, P("/r"), "", P("/r"), {P("/r/b.rtf"), P("/r/a.rtf")}},
        // Several in the root: the root keeps its separator and the join doubles nothing.
        SelectionCase{"SeveralInRoot", {P("/a.rtf"), P("/b.rtf")}, P("/"), "", P("/"), {P("/a.rtf"), P("/b.rtf")}},
        SelectionCase{"OneInRoot", {P("/a.rtf")}, P("/a.rtf"), "a.rtf", P("/"), {P("/a.rtf")}},
        // Dropped from different folders: their common folder, full paths kept.
        SelectionCase{"DifferentFolders",
                      {P("/r/x/a.rtf"), P("/r/y/b.rtf")},
                      P("/r"),
                      "",
                      P("/r"),
                      {P("/r/x/a.rtf"), P("/r/y/b.rtf")}},
        // A shared name prefix is no shared folder.
        SelectionCase{"PrefixIsNoFolder",
                      {P("/rep/a.rtf"), P("/reports/b.rtf")},
                      P("/"),
                      "",
                      P("/"),
                      {P("/rep/a.rtf"), P("/reports/b.rtf")}},
        SelectionCase{
            "SameFileTwice", {P("/r/a.rtf"), P("/r/a.rtf")}, P("/r"), "", P("/r"), {P("/r/a.rtf"), P("/r/a.rtf")}},
        // Bytes beyond ASCII and blanks pass unchanged.
        SelectionCase{"NonAsciiBytes",
                      {P("/r\xE9s ult/a b.rtf")},
                      P("/r\xE9s ult/a b.rtf"),
                      "a b.rtf",
                      P("/r\xE9s ult/"),
                      {P("/r\xE9s ult/a b.rtf")}},
        SelectionCase{"Nothing", {}, "", "", "", {}}),
    [](const ::testing::TestParamInfo<SelectionCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(FileSelection, JoinAddsOneSeparatorOnly)
{
    EXPECT_EQ(JoinedPath(P("/r"), "a.rtf"), P("/r/a.rtf"));
    EXPECT_EQ(JoinedPath(P("/r/"), "a.rtf"), P("/r/a.rtf"));
    EXPECT_EQ(JoinedPath(P("/"), "a.rtf"), P("/a.rtf"));
    EXPECT_EQ(JoinedPath("", "a.rtf"), "a.rtf");
}

TEST(FileSelection, DirectoryOfKeepsRoots)
{
    EXPECT_EQ(DirectoryOf(P("/r/s/a.rtf")), P("/r/s"));
    EXPECT_EQ(DirectoryOf(P("/a.rtf")), P("/"));
    EXPECT_EQ(DirectoryOf(P("/")), P("/"));
    EXPECT_EQ(DirectoryOf("a.rtf"), "");
}

// The database folder is the chosen file's folder with its separator; the name goes.
TEST(FileSelection, DatabaseFolderDropsTheName)
{
    EXPECT_EQ(DatabaseFolderOf(P("/stats/parts.dbd")), P("/stats/"));
    EXPECT_EQ(DatabaseFolderOf(P("/stats/notes.txt")), P("/stats/"));
    EXPECT_EQ(DatabaseFolderOf(P("/parts.dbd")), P("/"));
    EXPECT_EQ(DatabaseFolderOf(P("/a b/c.d/e.DBD")), P("/a b/c.d/"));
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

// The native file dialog's filter texts, exactly as the classic form writes them.
TEST(FileFilters, ClassicFilterTexts)
{
    EXPECT_EQ(ClassicFilterText(kReportFilters), "RTF (*.RTF)|*.rtf|All Files (*.*)|*.*||");
    EXPECT_EQ(ClassicFilterText(kDatabaseFilters), "DBD (*.DBD)|*.dbd|All Files (*.*)|*.*||");
}

// The matcher that picks reports out of a dropped folder: letters in either case, "*.*" for
// every name (one without a dot too), and no match of a name that only contains the pattern.
TEST(FileFilters, MatchesPattern)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"a.rtf", "*.rtf", true},
        {"B.RTF", "*.rtf", true},
        {"c.Rtf", "*.rtf", true},
        {".rtf", "*.rtf", true},
        {"a.rtf.bak", "*.rtf", false},
        {"artf", "*.rtf", false},
        {"a.rt", "*.rtf", false},
        {"a.rtf.rtf", "*.rtf", true},
        {"noext", "*.*", true},
        {"x.y.z", "*.*", true},
        {"ab", "a?", true},
        {"a", "a?", false},
        {"Ã©.rtf", "*.rtf", true},
        {"QASTOR11.TMP", "*.rtf", false},
        {"", "*", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " against " + c.pattern);
        EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches);
    }
}

} // namespace

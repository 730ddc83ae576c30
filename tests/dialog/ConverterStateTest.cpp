// The dialog's state and what its commands do to it: Browse, DB Path and the naming choice
// change exactly the members they should, and Process builds its request from the members
// (the one encoding of the naming choice, from the stored value to the import file).
#include "dialog/ConverterState.h"

#include "platform/PathSeparator.h"
#include "tests/batch/ReportResults.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace
{
std::string P(std::string path)
{
    std::replace(path.begin(), path.end(), '/', kPathSeparator);
    return path;
}

CConverterState Filled()
{
    CConverterState state;
    state.m_listReports = {P("/old/x.rtf")};
    state.m_strEditPath = P("/typed");
    state.m_strDatabasePath = P("/typed-db/");
    return state;
}

// The constructor's choice is the store's default, so a state that never met a store shows
// what a first start shows.
TEST(ConverterState, StartsLikeAnEmptyStore)
{
    const CConverterState state;
    EXPECT_TRUE(state.m_listReports.empty());
    EXPECT_EQ(state.m_strEditPath, "");
    EXPECT_EQ(state.m_strDatabasePath, "");
    EXPECT_EQ(state.m_bUseDimensionName, 0);
    EXPECT_EQ(state.Naming(), NamingChoice::FeatureName);
}

// Any non-zero stored value means "Dimension", and is kept as it is until a click.
TEST(ConverterState, NamingChoiceFollowsTheStoredValue)
{
    struct Case
    {
        int stored;
        NamingChoice naming;
    };
    for (const Case c : {Case{0, NamingChoice::FeatureName}, Case{1, NamingChoice::Dimension},
                         Case{5, NamingChoice::Dimension}, Case{-1, NamingChoice::Dimension}})
    {
        SCOPED_TRACE(c.stored);
        CConverterState state;
        state.m_bUseDimensionName = c.stored;
        EXPECT_EQ(state.Naming(), c.naming);
        EXPECT_EQ(state.MakeRequest().naming, c.naming);
        EXPECT_EQ(state.m_bUseDimensionName, c.stored);
    }
    CConverterState state;
    state.m_bUseDimensionName = 5;
    state.OnFeatureName();
    EXPECT_EQ(state.m_bUseDimensionName, 0);
    state.OnDimension();
    EXPECT_EQ(state.m_bUseDimensionName, 1);
}

struct BrowseCase
{
    const char* name;
    std::vector<std::string> chosen;
    std::vector<std::string> list;
    std::string editPath;
};

void PrintTo(const BrowseCase& c, std::ostream* os)
{
    *os << c.name;
}

class BrowseTest : public ::testing::TestWithParam<BrowseCase>
{};

// Browse replaces the list and sets the report folder; Cancel changes nothing; the database
// folder is never touched.
TEST_P(BrowseTest, ReplacesListAndFolder)
{
    const BrowseCase& c = GetParam();
    CConverterState state = Filled();
    std::vector<std::string> chosen;
    for (const std::string& path : c.chosen)
        chosen.push_back(P(path));
    state.ApplyReportSelection(chosen);

    std::vector<std::string> list;
    for (const std::string& path : c.list)
        list.push_back(P(path));
    EXPECT_EQ(state.m_listReports, list);
    EXPECT_EQ(state.m_strEditPath, P(c.editPath));
    EXPECT_EQ(state.m_strDatabasePath, P("/typed-db/"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BrowseTest,
    ::testing::Values(BrowseCase{"OneFile", {"/r/a.rtf"}, {"/r/a.rtf"}, "/r/"},
                      BrowseCase{"SeveralFiles", {"/r/b.rtf", "/r/a.rtf"}, {"/r/b.rtf", "/r/a.rtf"}, "/r"},
                      BrowseCase{"SeveralInRoot", {"/a.rtf", "/b.rtf"}, {"/a.rtf", "/b.rtf"}, "/"},
                      BrowseCase{"Cancel", {}, {"/old/x.rtf"}, "/typed"}),
    [](const ::testing::TestParamInfo<BrowseCase>& caseInfo) { return std::string(caseInfo.param.name); });

// A native dialog answers in the classic form: a folder and the names in it.
TEST(ConverterState, BrowseTakesTheClassicAnswer)
{
    CConverterState state = Filled();
    ReportSelection selection;
    selection.pathName = P("/r");
    selection.names = {"b.rtf", "a.rtf"};
    state.ApplyReportSelection(selection);
    EXPECT_EQ(state.m_listReports, (std::vector<std::string>{P("/r/b.rtf"), P("/r/a.rtf")}));
    EXPECT_EQ(state.m_strEditPath, P("/r"));

    state.ApplyReportSelection(ReportSelection{}); // nothing chosen: nothing changes
    EXPECT_EQ(state.m_listReports.size(), 2U);
}

// DB Path keeps the chosen file's folder with its separator; Cancel keeps the typed text.
TEST(ConverterState, DatabaseFileGivesItsFolder)
{
    CConverterState state = Filled();
    state.ApplyDatabaseFile(P("/stats/notes.txt"));
    EXPECT_EQ(state.m_strDatabasePath, P("/stats/"));
    EXPECT_EQ(state.m_strEditPath, P("/typed"));
    EXPECT_EQ(state.m_listReports, std::vector<std::string>{P("/old/x.rtf")});
    state.ApplyDatabaseFile("");
    EXPECT_EQ(state.m_strDatabasePath, P("/stats/"));
}

// The request carries the list in its order (a report twice stays twice) and both folders
// exactly as the members hold them.
TEST(ConverterState, RequestIsTheMembers)
{
    CConverterState state = Filled();
    state.m_listReports = {P("/r/b.rtf"), P("/r/a.rtf"), P("/r/b.rtf")};
    state.m_strEditPath = " /with blanks/ ";
    state.m_bUseDimensionName = 1;
    const BatchRequest request = state.MakeRequest();
    EXPECT_EQ(request.reportPaths, state.m_listReports);
    EXPECT_EQ(request.reportFolder, " /with blanks/ ");
    EXPECT_EQ(request.databaseFolder, P("/typed-db/"));
    EXPECT_EQ(request.naming, NamingChoice::Dimension);
}

// Process runs the request it builds and returns the run's message; a run that throws gives
// a warning with the reason instead of ending the program.
TEST(ConverterState, ProcessReturnsWhatToShow)
{
    CConverterState state = Filled();
    std::vector<BatchRequest> requests;
    const DialogMessage clean = state.Process([&](const BatchRequest& request, const BatchProgress&) {
        requests.push_back(request);
        BatchResult result;
        result.importPath = P("/typed/QASTOR11.TMP");
        result.importWritten = true;
        AddReport(result, P("/old/x.rtf"), true, 3, {}, false);
        result.reportsConverted = 1;
        result.dim2Records = 3;
        return result;
    });
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests.front().reportPaths, state.m_listReports);
    EXPECT_EQ(clean.caption, "Status");
    EXPECT_EQ(clean.text.substr(0, 17), "Process Complete!");

    const DialogMessage failed = state.Process(
        [](const BatchRequest&, const BatchProgress&) -> BatchResult { throw std::runtime_error("out of memory"); });
    EXPECT_EQ(failed.icon, MessageIcon::Warning);
    EXPECT_EQ(failed.text, "The run stopped: out of memory");
}

// From the stored value to the import file: 1 ("Dimension") writes VARNAME:0, 0 writes
// VARNAME:1, and a stored 5 counts as "Dimension".
TEST(ConverterState, StoredChoiceReachesTheImportFile)
{
    for (const auto& [stored, varName] :
         {std::pair{1, "VARNAME:0"}, std::pair{0, "VARNAME:1"}, std::pair{5, "VARNAME:0"}})
    {
        SCOPED_TRACE(stored);
        const CScratchFolder folder;
        CConverterState state;
        state.m_listReports = {folder.File("bracket7.rtf")};
        WriteBytes(state.m_listReports.front(), ReadBytes(RTF_TEST_DATA_DIR "/convert/bracket7.rtf"));
        state.m_strEditPath = folder.Path();
        state.m_bUseDimensionName = stored;
        state.Process(DefaultBatchRunner());

        EXPECT_NE(ReadBytes(folder.File("QASTOR11.TMP")).find(varName), std::string::npos);
    }
}
} // namespace

#include "batch/ReportPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
/// A list whose paths share starts of every length with the ones before them, past several
/// paths kept whole.
std::vector<std::string> SomePaths()
{
    std::vector<std::string> paths;
    for (int i = 0; i < 40; ++i)
        paths.push_back("/data/reports/part-" + std::to_string(i * 7) + ".rtf");
    paths.insert(paths.begin() + 5, {"/data/reports/part-28.rtf", "/data/reports/part-2", "", "C:\\other\\x.rtf",
                                     "/data/reports/part-28.rtf/longer", std::string("a\0b", 3)});
    return paths;
}

// Every path comes back as it went in, by index, by iterator and as strings, whatever it
// shares with the path before it.
TEST(ReportPathsTest, PathsComeBackAsTheyWentIn)
{
    const std::vector<std::string> paths = SomePaths();
    const CReportPaths list(paths);
    ASSERT_EQ(list.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(list[i], paths[i]) << i;
    EXPECT_EQ(list.Strings(), paths);
    EXPECT_EQ(list.back(), paths.back());
    EXPECT_THROW(static_cast<void>(list.at(paths.size())), std::out_of_range);
    EXPECT_TRUE(CReportPaths().empty());
    EXPECT_EQ(CReportPaths(), std::vector<std::string>{});
}

// Cut at any place, a list goes on as if the paths after it had never been added.
TEST(ReportPathsTest, AListCutAnywhereGoesOnAsIfNeverLonger)
{
    const std::vector<std::string> paths = SomePaths();
    for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17},
                                  std::size_t{33}, paths.size() - 1})
    {
        CReportPaths list(paths);
        list.erase_from(cut);
        std::vector<std::string> expected(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(cut));
        for (const std::string tail : {"/data/reports/part-280.rtf", "/data/x.rtf"})
        {
            list.push_back(tail);
            expected.push_back(tail);
        }
        EXPECT_EQ(list, expected) << cut;
        EXPECT_EQ(list, CReportPaths(expected)) << cut;
    }
}

// A copy shares the paths until one of the two changes: the other keeps what it held.
TEST(ReportPathsTest, ACopyKeepsItsPathsWhenTheOtherChanges)
{
    CReportPaths request({"a.rtf", "b.rtf"});
    const CReportPaths kept = request;
    request.push_back("c.rtf");
    request.erase_from(1);
    request.push_back("d.rtf");
    EXPECT_EQ(kept, (std::vector<std::string>{"a.rtf", "b.rtf"}));
    EXPECT_EQ(request, (std::vector<std::string>{"a.rtf", "d.rtf"}));
    request.clear();
    EXPECT_EQ(kept.size(), 2u);
}
} // namespace

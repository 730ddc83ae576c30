// The names of kept import files sort by time, are known as the run's own and never as
// reports, and the bound removes only what it no longer keeps.
#include "batch/KeptImports.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr std::int64_t kDay = 24 * 60 * 60;
// 2027-01-03T18:30:12Z
constexpr std::int64_t kNoon = 1799001012;

TEST(KeptImportsTest, NamesHoldTheirMomentAndSortByIt)
{
    EXPECT_EQ(KeptImportName(kNoon), "QASTOR11.TMP.2027-01-03T183012Z.previous");
    EXPECT_EQ(KeptImportName(kNoon, 1), "QASTOR11.TMP.2027-01-03T183012Z_01.previous");
    // Moments from 1970 to far ahead, seconds of one moment and leap days read back.
    const std::vector<std::pair<std::int64_t, int>> moments{{0, 0},         {kNoon, 0},     {kNoon, 1},     {kNoon, 12},
                                                            {kNoon + 1, 0}, {951782400, 0}, {4102444799, 3}};
    std::vector<std::string> names;
    for (const auto& [seconds, sequence] : moments)
    {
        const std::string name = KeptImportName(seconds, sequence);
        const std::optional<KeptImportStamp> stamp = KeptImportStampOf(name);
        ASSERT_TRUE(stamp) << name;
        EXPECT_EQ(stamp->unixSeconds, seconds) << name;
        EXPECT_EQ(stamp->sequence, sequence) << name;
        EXPECT_TRUE(IsKeptImportName(name)) << name;
        names.push_back(name);
    }
    std::vector<std::pair<std::int64_t, int>> byName = moments;
    std::sort(byName.begin(), byName.end());
    std::sort(names.begin(), names.end());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], KeptImportName(byName[i].first, byName[i].second)) << "names sort as their moments";
}

TEST(KeptImportsTest, OwnNamesAreKnownAndOthersAreNot)
{
    const std::vector<std::pair<std::string, bool>> cases{
        {"QASTOR11.TMP.previous", true},
        {"qastor11.tmp.PREVIOUS", true},
        {"QASTOR11.TMP.2027-01-03T183012Z.previous", true},
        {"qastor11.tmp.2027-01-03t183012z_07.previous", true},
        {"QASTOR11.TMP", false},
        {"QASTOR11.TMP.lock", false},
        {"QASTOR11.TMP.2027-01-03T183012.previous", false},  // no zone
        {"QASTOR11.TMP.2027-13-03T183012Z.previous", false}, // no month 13
        {"QASTOR11.TMP.2027-01-03T183012Z_00.previous", false},
        {"QASTOR11.TMP.2027-01-03T183012Z_1.previous", false},
        {"QASTOR11.TMP.2027-01-03T183012Z.previous.rtf", false},
        {"report.rtf", false},
    };
    for (const auto& [name, own] : cases)
        EXPECT_EQ(IsKeptImportName(name), own) << name;
}

// The bound keeps the newest `count` (QASTOR11.TMP.previous the first of them) and all younger
// than `days`; it never touches QASTOR11.TMP.previous or a name of another shape.
TEST(KeptImportsTest, BoundRemovesOnlyWhatItNoLongerKeeps)
{
    struct Case
    {
        KeptImportsBound bound;
        std::vector<std::int64_t> agesInDays; // of the kept files, newest first
        std::size_t removed;                  // the oldest ones
    };
    const std::vector<Case> cases{
        {{3, 30}, {40, 50, 60, 70}, 2}, // .previous and two more by count; none young
        {{3, 30}, {1, 2, 3, 40}, 1},    // three young, the fourth beyond the count
        {{1, 0}, {0, 1, 2}, 3},         // only .previous
        {{20, 30}, {100, 200}, 0},      // within the count
        {{2, 30}, {1, 2, 31, 32}, 2},   // the young beyond the count stay, the old beyond it go
    };
    for (const Case& c : cases)
    {
        CScratchFolder folder;
        std::vector<std::string> names;
        for (const std::int64_t age : c.agesInDays)
        {
            names.push_back(KeptImportName(kNoon - age * kDay - 1));
            WriteBytes(folder.File(names.back()), "KEPT");
        }
        WriteBytes(folder.File("QASTOR11.TMP.previous"), "NEWEST");
        WriteBytes(folder.File("QASTOR11.TMP.old.previous"), "USER'S");
        const KeptImportsPruning pruning = PruneKeptImports(folder.Folder(), c.bound, kNoon);
        EXPECT_TRUE(pruning.problems.empty());
        ASSERT_EQ(pruning.removed.size(), c.removed) << c.bound.count << " " << c.bound.days;
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(Exists(folder.File(names[i])), i + c.removed < names.size()) << names[i];
        EXPECT_TRUE(Exists(folder.File("QASTOR11.TMP.previous")));
        EXPECT_TRUE(Exists(folder.File("QASTOR11.TMP.old.previous")));
    }
}
} // namespace

// The history follows each replaced import file through the names it took.
#include "runlog/KeptFilesTrail.h"

#include "runlog/RunLogKeys.h"

#include <gtest/gtest.h>

namespace
{
RunLogEntry Placing(const char* outcome = "converted")
{
    RunLogEntry run;
    run.outcome = outcome;
    run.importFile = std::string(outcome) == "failed" ? "" : "QASTOR11.TMP";
    return run;
}

TEST(KeptFilesTrailTest, EachReplacedFileIsFollowedToWhereItIs)
{
    const std::string older = "QASTOR11.TMP.2027-01-03T183012Z.previous";
    CKeptFilesTrail trail;
    trail.Run(Placing(), {});                                                    // 0: the first file
    trail.Run(Placing(), {{{"QASTOR11.TMP", "QASTOR11.TMP.previous"}}, {}, {}}); // 1: replaces 0's
    trail.Run(Placing("failed"), {{{"QASTOR11.TMP.previous", older}}, {}, {}});  // 2: moved 0's, placed nothing
    trail.Run(Placing(), {{{"QASTOR11.TMP", "QASTOR11.TMP.previous"}}, {}, {}}); // 3: replaces 1's
    trail.Run(Placing("restored"), {{{"QASTOR11.TMP.previous", "QASTOR11.TMP.2027-01-04T000000Z.previous"},
                                     {"QASTOR11.TMP", "QASTOR11.TMP.previous"}},
                                    {older},
                                    older}); // 4: replaces 3's, removes 0's
    const std::vector<std::optional<ReplacedImport>> replaced = trail.Replaced();
    ASSERT_EQ(replaced.size(), 5u);
    EXPECT_FALSE(replaced[0]);
    ASSERT_TRUE(replaced[1]);
    EXPECT_EQ(replaced[1]->placedBy, 0u);
    EXPECT_EQ(replaced[1]->keptAs, "") << "removed by run 4";
    EXPECT_FALSE(replaced[2]);
    ASSERT_TRUE(replaced[3]);
    EXPECT_EQ(replaced[3]->placedBy, 1u);
    EXPECT_EQ(replaced[3]->keptAs, "QASTOR11.TMP.2027-01-04T000000Z.previous");
    ASSERT_TRUE(replaced[4]);
    EXPECT_EQ(replaced[4]->placedBy, 3u);
    EXPECT_EQ(replaced[4]->keptAs, "QASTOR11.TMP.previous");

    // A log that starts with a waiting file: it is one from before the log.
    CKeptFilesTrail fresh;
    fresh.Run(Placing(), {{{"QASTOR11.TMP", "QASTOR11.TMP.previous"}}, {}, {}});
    ASSERT_TRUE(fresh.Replaced()[0]);
    EXPECT_FALSE(fresh.Replaced()[0]->placedBy);
    EXPECT_EQ(fresh.Replaced()[0]->keptAs, "QASTOR11.TMP.previous");
}
} // namespace

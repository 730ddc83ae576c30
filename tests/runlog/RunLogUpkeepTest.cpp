#include "runlog/RunLogUpkeep.h"

#include "runlog/RunLogEntry.h"
#include "runlog/RunLogFile.h"
#include "runlog/RunLogIndex.h"
#include "tests/runlog/LoggedRun.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
ContentHash Report(int n)
{
    return HashOf("upkept report " + std::to_string(n));
}

/// A converting run's line of the reports `first` to `first + count - 1`.
std::string RunLine(const std::string& time, int first, int count)
{
    RunLogEntry entry = LoggedRun(time, "converted");
    entry.importFile = "QASTOR11.TMP";
    for (int n = first; n < first + count; ++n)
    {
        RunLogReport& report = entry.reports.emplace_back();
        report.path = time.substr(0, 10) + "-" + std::to_string(n) + ".rtf";
        report.hash = Report(n);
        report.records = 2;
    }
    return RunLogLine(entry);
}

std::vector<ContentHash> Wanted()
{
    std::vector<ContentHash> wanted;
    for (int n = 0; n < 30; ++n)
        wanted.push_back(Report(n));
    return wanted;
}

void ExpectSameReading(const RunLogReading& upkept, const RunLogReading& alone)
{
    EXPECT_EQ(upkept.state, alone.state);
    EXPECT_EQ(upkept.foreignLine, alone.foreignLine);
    EXPECT_EQ(upkept.lookup.lastLineCut, alone.lookup.lastLineCut);
    EXPECT_EQ(upkept.lookup.damagedLines, alone.lookup.damagedLines);
    ASSERT_EQ(upkept.lookup.earlier.size(), alone.lookup.earlier.size());
    for (const auto& [hash, conversion] : alone.lookup.earlier)
    {
        ASSERT_EQ(upkept.lookup.earlier.count(hash), 1u);
        EXPECT_EQ(upkept.lookup.earlier.at(hash).reportPath, conversion.reportPath);
        EXPECT_EQ(upkept.lookup.earlier.at(hash).time, conversion.time);
    }
}
} // namespace

// A run's reading of its folder's log with the upkeep done beforehand is the reading without:
// with an index or none, damage or a cut line at the end, another program's file, and a log
// that changed after the upkeep looked at it (which it then does not speak for).
TEST(RunLogUpkeepTest, TheReadingIsTheSameAsWithout)
{
    const std::string t1 = "2026-12-19T08:00:00+01:00";
    const std::string t2 = "2026-12-20T08:00:00+01:00";
    const std::string t3 = "2026-12-21T08:00:00+01:00";
    const std::string log = RunLine(t1, 0, 10) + RunLine(t2, 5, 10);
    struct Case
    {
        const char* name;
        std::string before;   // the log when the upkeep looks at it
        bool indexed;         // with an index over `before`
        std::string appended; // added after the upkeep
    };
    const std::vector<Case> cases = {
        {"an index, lines past it", log + RunLine(t3, 12, 3), true, ""},
        {"no index", log, false, ""},
        {"damage and a cut line at the end", log + "garbage\n" + RunLine(t3, 20, 2).substr(0, 40), true, ""},
        {"another program's file", "name;value\n" + log, false, ""},
        {"a line appended after the upkeep", log, true, RunLine(t3, 1, 2)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const CScratchFolder folder;
        const std::string path = folder.File(std::string(kRunLogFileName));
        if (test.indexed)
        {
            // An index over the first runs alone: what came after them is past it.
            WriteBytes(path, log);
            CSystemFile file;
            ASSERT_FALSE(file.OpenForReading(path));
            ASSERT_TRUE(ExtendRunLogIndex(file, file.Facts(), RunLogIndexPathOf(path), 0));
        }
        WriteBytes(path, test.before);
        CRunLogUpkeep upkeep(path);
        const RunLogUpkeepFindings* findings = upkeep.Finish();
        if (test.indexed)
        {
            // It read the lines past the index, which the lookup then takes from it.
            ASSERT_TRUE(findings);
            ASSERT_TRUE(findings->tail);
            EXPECT_EQ(findings->tail->to, test.before.rfind('\n') + 1);
        }
        if (!test.appended.empty())
            WriteBytes(path, test.before + test.appended);
        const RunLogReading upkept = ReadRunLogForRun(path, Wanted(), &upkeep);
        // The upkeep may have extended the index: the reading without is made after it.
        const RunLogReading alone = ReadRunLogForRun(path, Wanted());
        ExpectSameReading(upkept, alone);
        if (std::string(test.name) == "an index, lines past it")
        {
            ASSERT_EQ(upkept.lookup.earlier.count(Report(13)), 1u);
            EXPECT_EQ(upkept.lookup.earlier.at(Report(13)).time, t3);
        }
    }
}

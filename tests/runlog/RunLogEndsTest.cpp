// The ends of a log, read without the lines between them, tell what a look through all of it
// tells: whose the log is (and by which line), the damaged lines at its end, a cut last line.
#include "runlog/RunLogEnds.h"

#include "convert/MemorySource.h"
#include "runlog/RunLogEntry.h"
#include "runlog/RunLogLookup.h"
#include "tests/runlog/LoggedRun.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

// Each log is examined twice, once in full from memory and once by its ends from a file, and both
// results are held to the same expected values.
TEST(RunLogEndsTest, TheEndsTellWhatTheWholeLogTells)
{
    RunLogEntry many = LoggedRun("2026-12-20T14:03:11+01:00", "converted");
    for (int i = 0; i < 12000; ++i) // a line of more than a piece, 1 MiB
        many.reports.emplace_back().path = "reports/report-" + std::to_string(i) + ".rtf";
    const std::string big = RunLogLine(many);
    const std::string line = RunLogLine(LoggedRun("2026-12-20T14:03:11+01:00", "converted"));
    // One MiB without a line break, so a line built from it spans more than one piece.
    const std::string piece(1 << 20, 'x');
    struct Case
    {
        const char* what;
        std::string log;
        // Counted from 1; 0 means that the log is not another program's.
        std::size_t foreignLine;
        // Counts only the damaged lines after the last good one: damage followed by a whole line
        // gives 0. A cut last line is not counted here but sets cut.
        std::size_t damaged;
        bool cut;
    };
    const Case cases[] = {
        {"empty", "", 0, 0, false},
        {"a whole line", line, 0, 0, false},
        {"lines longer than a piece", big + line + big, 0, 0, false},
        {"cut after long lines", big + big.substr(0, big.size() - 9), 0, 0, true},
        {"damage after a long line", big + "\0\0\n"s + "no json\n" + big.substr(0, 5000) + "\n", 0, 3, false},
        {"damage longer than a piece at the end", line + piece + "\n" + piece + piece + "\n", 0, 2, false},
        {"damage before the last line", "\0x\n"s + line, 0, 0, false},
        {"NUL bytes alone", std::string(3 << 20, '\0') + "\n", 0, 1, false},
        {"NUL bytes, cut", std::string(3 << 20, '\0'), 0, 0, true},
        {"another program's first line", "time,user\n" + line, 1, 0, false},
        {"another program's line after NUL lines", "\0\n\n \0\nhello\n"s + line, 4, 0, false},
        {"another program's cut first line", "hello", 1, 0, true},
        {"a cut first line of ours", line.substr(0, 20), 0, 0, true},
        {"a first line of ours longer than a piece, then damage", big + "x\n", 0, 1, false},
        {"members in another order first", "{\"reports\":[],\"importFile\":{},\"time\":\"t\"}\n" + line, 0, 0, false},
        {"a short line of another kind last", line + "{\"time\":\"t\",\"placed\":\"QASTOR11.TMP\"}\n", 0, 0, false},
    };
    CScratchFolder folder;
    const std::string path = folder.File("log.jsonl");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CMemorySource source(c.log);
        // The digest asked for plays no part in the checks, which look only at what the lookup
        // says about the log itself.
        const RunLogLookup all = LookUpEarlierConversions(source, {HashOf("wanted")});
        EXPECT_EQ(all.foreignLine, c.foreignLine);
        // For another program's log only the line that gives it away is compared; the damage and
        // cut values of such a case are not used.
        if (c.foreignLine == 0)
        {
            EXPECT_EQ(all.damagedLines, c.damaged);
            EXPECT_EQ(all.lastLineCut, c.cut);
        }

        WriteBytes(path, c.log);
        CSystemFile file;
        // OpenForReading returns an error that tests as true, so false means the file is open.
        ASSERT_FALSE(file.OpenForReading(path));
        const RunLogLookup ends = LookAtRunLogEnds(file, c.log.size());
        EXPECT_FALSE(ends.error);
        EXPECT_EQ(ends.foreignLine, c.foreignLine);
        if (c.foreignLine != 0)
            continue;
        EXPECT_EQ(ends.damagedLines, c.damaged);
        EXPECT_EQ(ends.lastLineCut, c.cut);
    }
}

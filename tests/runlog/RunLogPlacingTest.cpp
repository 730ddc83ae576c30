// The placing line is passed over by every reader of runs, gives back the run it announces,
// and the log's end is read back whole from its last bytes.
#include "runlog/RunLogPlacing.h"
#include "runlog/RunLogLines.h"

#include "convert/MemorySource.h"
#include "convert/StringSink.h"
#include "runlog/RunHistory.h"
#include "runlog/RunLogKeys.h"
#include "runlog/RunLogLineWriter.h"
#include "runlog/RunLogLookup.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
RunLogEntry SampleRun()
{
    RunLogEntry run;
    run.time = "2027-01-03T19:30:12+01:00";
    run.user = "quality";
    run.host = "CMM-2";
    run.program = "rtf2qastor11-batch";
    run.version = "1.0.1";
    run.databaseFolder = "D:\\DB\\\"x\"";
    run.naming = "feature";
    run.outcome = std::string(kRunLogOutcomeConverted);
    run.importFile = "QASTOR11.TMP";
    run.importSize = 600;
    run.importHash = ContentHash{1, 2};
    RunLogReport report;
    report.path = "a \"placing\":{.rtf"; // a path that holds the line's marks
    report.size = 910;
    report.hash = ContentHash{3, 4};
    report.records = 6;
    report.warnings = {{"column order", 2}};
    run.reports.push_back(report);
    return run;
}

RunLogKeeping Keeping()
{
    RunLogKeeping keeping;
    keeping.kept = {{"QASTOR11.TMP.previous", "QASTOR11.TMP.2027-01-03T183012Z.previous"},
                    {"QASTOR11.TMP", "QASTOR11.TMP.previous"}};
    keeping.removed = {"QASTOR11.TMP.2026-11-01T080000Z.previous"};
    return keeping;
}

std::string PlacingLineOf(const RunLogEntry& run, const RunLogKeeping& keeping)
{
    std::string line;
    CStringSink sink(line);
    CRunLogLineWriter writer(sink);
    writer.BeginPlacing(run, keeping);
    for (const RunLogReport& report : run.reports)
    {
        std::vector<RunLogCountView> warnings;
        for (const RunLogCount& count : report.warnings)
            warnings.push_back({count.kind, count.count});
        writer.Report({report.path, report.size, report.modified, report.hash, report.records, warnings, {}});
    }
    writer.End();
    line.pop_back(); // the line feed
    return line;
}

TEST(RunLogPlacingTest, PlacingLineIsNoRunButGivesItsRunBack)
{
    const RunLogEntry run = SampleRun();
    const std::string line = PlacingLineOf(run, Keeping());
    EXPECT_TRUE(IsPlacingLine(line)) << line;
    EXPECT_FALSE(ParseRunLogLine(line)) << "a reader of runs takes it for a run";
    EXPECT_EQ(RunOfPlacingLine(line), run);
    EXPECT_EQ(KeepingOfLine(line), Keeping());

    // The history passes it over; the lookup does not count its report as converted.
    const std::string log = line + "\n";
    CMemorySource forHistory(log);
    const RunHistory history = ReadRunHistory(forHistory);
    EXPECT_TRUE(history.runs.empty());
    EXPECT_EQ(history.unreadableLines, 0u);
    CMemorySource forLookup(log);
    EXPECT_TRUE(LookUpEarlierConversions(forLookup, std::vector<ContentHash>{ContentHash{3, 4}}).earlier.empty());

    // A run's line is no placing line, and keeps what it says of the kept files.
    std::string runLine;
    CStringSink sink(runLine);
    CRunLogLineWriter writer(sink);
    WriteRunLine(writer, run, Keeping());
    writer.End();
    runLine.pop_back();
    EXPECT_FALSE(IsPlacingLine(runLine));
    EXPECT_EQ(ParseRunLogLine(runLine), run);
    EXPECT_EQ(KeepingOfLine(runLine), Keeping());
}

TEST(RunLogPlacingTest, TailGivesTheLastCompleteLine)
{
    const std::string longLine = "{\"time\":\"" + std::string(200000, 'x') + "\"}";
    const std::string manyBlocks = "{\"time\":\"" + std::string(5 << 20, 'x') + "\"}";
    const std::string tooLong(kLongestRunLogLine + 1, 'x');
    struct Case
    {
        std::string log;
        bool ours;
        bool cut;
        std::string lastLine;
    };
    const std::vector<Case> cases{
        {"", true, false, ""},
        {"{\"time\":1}\n", true, false, "{\"time\":1}"},
        {"{\"time\":1}\n{\"time\":2}\n", true, false, "{\"time\":2}"},
        {"{\"time\":1}\n{\"time\":2}\n{\"ti", true, true, "{\"time\":2}"},
        {"{\"ti", true, true, ""},
        {"{\"time\":1}\n" + longLine + "\n", true, false, longLine},
        {longLine + "\n" + "{\"time\":3", true, true, longLine},
        {"name,size\n1,2\n", false, false, ""},
        // Read back in blocks that double: a line of many blocks stands whole; one longer than a
        // reader holds is left alone.
        {"{\"time\":1}\n" + manyBlocks + "\n", true, false, manyBlocks},
        {"{\"time\":1}\n" + tooLong + "\n", true, false, ""},
        // Whose the log is, its first line with text tells: NUL bytes a crash left have none.
        {std::string(5000, '\0') + "\n{ \"time\" :1}\n", true, false, "{ \"time\" :1}"},
        {"\n" + std::string(1, '\0') + "\nname,size\n{\"time\":1}\n", false, false, ""},
    };
    for (const Case& c : cases)
    {
        CScratchFolder folder;
        const std::string path = folder.File("log.jsonl");
        WriteBytes(path, c.log);
        const RunLogTail tail = ReadRunLogTail(path);
        EXPECT_FALSE(tail.error);
        EXPECT_EQ(tail.ours, c.ours) << c.log.substr(0, 40);
        if (!c.ours)
            continue;
        EXPECT_EQ(tail.cut, c.cut) << c.log.substr(0, 40);
        EXPECT_EQ(tail.lastLine, c.lastLine) << c.log.substr(0, 40);
        EXPECT_EQ(ReadRunLogTail(path, false).cut, c.cut);
    }
    CScratchFolder folder;
    EXPECT_TRUE(ReadRunLogTail(folder.File("none.jsonl")).absent);
}
} // namespace

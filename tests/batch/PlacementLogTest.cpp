// A run that ended between its placing line and its own line is settled by the next run from
// the import file's digest: its reports count as converted exactly when its file took the name.
#include "batch/PlacementLog.h"

#include "batch/ImportLocation.h"
#include "codec/ContentHash.h"
#include "convert/MemorySource.h"
#include "convert/StringSink.h"
#include "runlog/RunLogKeys.h"
#include "runlog/RunLogLineWriter.h"
#include "runlog/RunLogLookup.h"
#include "runlog/RunLogPlacing.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace
{
ContentHash DigestOf(const std::string& bytes)
{
    CContentHasher hasher;
    hasher.Add(bytes.data(), bytes.size());
    return hasher.Digest();
}

/// The placing line of a run of one report, whose new file holds `bytes`.
std::string PlacingLine(const std::string& bytes)
{
    RunLogEntry run;
    run.time = "2027-01-03T19:30:12+01:00";
    run.user = "quality";
    run.importFile = kImportFileName;
    run.importSize = static_cast<std::int64_t>(bytes.size());
    run.importHash = DigestOf(bytes);
    RunLogKeeping keeping;
    keeping.kept = {{kBackupFileName, "QASTOR11.TMP.2027-01-03T183000Z.previous"}, {kImportFileName, kBackupFileName}};
    std::string line;
    CStringSink sink(line);
    CRunLogLineWriter writer(sink);
    writer.BeginPlacing(run, keeping);
    writer.Report({"a.rtf", 10, {}, DigestOf("REPORT"), 6, {}, {}});
    writer.End();
    return line;
}

const std::string kEarlierRun =
    "{\"time\":\"2027-01-02T08:00:00+01:00\",\"importFile\":{\"name\":\"\"},\"reports\":[]}\n";

TEST(PlacementLogTest, UnendedPlacingLineIsSettledByTheImportFile)
{
    struct Case
    {
        const char* name;
        std::string import;  // what QASTOR11.TMP holds when the next run comes
        std::string logTail; // after the placing line: nothing, or a run's line cut short
        bool placed;
    };
    const std::vector<Case> cases{
        {"placed", "NEW", "", true},
        {"placed, its line cut", "NEW", "{\"time\":\"2027-01-03T19:30:12+01:00\",\"us", true},
        {"not placed", "OLD", "", false},
    };
    for (const Case& c : cases)
    {
        CScratchFolder folder;
        BatchRequest request;
        request.reportFolder = folder.Folder();
        const ImportLocation location = std::get<ImportLocation>(ResolveImportLocation(request));
        WriteBytes(location.importPath, c.import);
        WriteBytes(location.backupPath, "OLDER");
        WriteBytes(location.runLogPath, kEarlierRun + PlacingLine("NEW") + c.logTail);

        RunHistoryNote note;
        SettleRunLog(location, note);
        EXPECT_EQ(note.settledRun, "2027-01-03T19:30:12+01:00") << c.name;
        EXPECT_EQ(note.settledPlaced, c.placed) << c.name;
        const RunLogTail tail = ReadRunLogTail(location.runLogPath);
        EXPECT_FALSE(tail.cut) << c.name;
        const std::optional<RunLogEntry> settled = ParseRunLogLine(tail.lastLine);
        ASSERT_TRUE(settled) << c.name << ": " << tail.lastLine;
        EXPECT_EQ(settled->outcome, c.placed ? kRunLogOutcomeConverted : kRunLogOutcomeFailed) << c.name;
        ASSERT_EQ(settled->reports.size(), 1u);
        EXPECT_EQ(settled->reports[0].records, c.placed ? 6 : 0) << c.name;
        // Not placed, the older backup's move is named only were it made: here it was not.
        const RunLogKeeping keeping = KeepingOfLine(tail.lastLine);
        EXPECT_EQ(keeping.kept.size(), c.placed ? 2u : 0u) << c.name;

        // The lookup counts its report as converted before exactly when the file took the name.
        const std::string all = ReadBytes(location.runLogPath);
        CMemorySource source(all);
        const RunLogLookup lookup = LookUpEarlierConversions(source, std::vector<ContentHash>{DigestOf("REPORT")});
        EXPECT_EQ(lookup.earlier.size(), c.placed ? 1u : 0u) << c.name;

        // Settled once: the next run finds a run's line last and writes nothing.
        const std::string before = ReadBytes(location.runLogPath);
        RunHistoryNote again;
        SettleRunLog(location, again);
        EXPECT_TRUE(again.settledRun.empty());
        EXPECT_EQ(ReadBytes(location.runLogPath), before);
    }
}
} // namespace

// What each run of the history replaced and where that file is now, as both histories say it:
// files followed through the names the log gives them, the folder asked whether each is still
// there, and the run that made each named by its time and records.
#include "batch/ImportChanges.h"

#include "convert/StringSink.h"
#include "runlog/RunLogLineWriter.h"
#include "runlog/RunLogPlacing.h"
#include "tests/runlog/LoggedRun.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace
{
struct LoggedLine
{
    RunLogEntry run;
    RunLogKeeping keeping;
};

LoggedLine Converted(const char* time, std::int64_t records, RunLogKeeping keeping = {},
                     const char* outcome = "converted")
{
    LoggedLine line{LoggedRun(time, outcome), std::move(keeping)};
    line.run.importFile = "QASTOR11.TMP";
    line.run.reports.emplace_back().records = records;
    return line;
}

std::vector<RunImportChange> ChangesOf(const std::vector<LoggedLine>& lines, const std::string& folder)
{
    CImportChanges changes(folder);
    for (const LoggedLine& logged : lines)
    {
        std::string text;
        CStringSink sink(text);
        CRunLogLineWriter writer(sink);
        WriteRunLine(writer, logged.run, logged.keeping);
        writer.End();
        text.pop_back();
        changes.Run(logged.run, text);
    }
    return changes.Changes();
}

TEST(ImportChangesTest, EachRunSaysWhatItReplacedAndWhereThatFileIs)
{
    const CScratchFolder scratch;
    const std::string older = "QASTOR11.TMP.2027-01-03T090000Z.previous";
    const std::string newer = "QASTOR11.TMP.2027-01-03T100000Z.previous";
    // The folder still holds two of the three kept files; `older` went without the log's word.
    WriteBytes(scratch.File("QASTOR11.TMP.previous"), "third");
    WriteBytes(scratch.File(newer), "second");
    const RunLogMove importKept{"QASTOR11.TMP", "QASTOR11.TMP.previous"};
    const std::vector<LoggedLine> lines{
        Converted("2027-01-03T10:00:00+01:00", 1),
        Converted("2027-01-03T11:00:00+01:00", 6, {{importKept}, {}, {}}),
        Converted("2027-01-03T12:00:00+01:00", 2, {{{"QASTOR11.TMP.previous", older}, importKept}, {}, {}}),
        Converted("2027-01-03T13:00:00+01:00", 1, {{{"QASTOR11.TMP.previous", newer}, importKept}, {}, older},
                  "restored"),
    };
    const struct
    {
        std::string putBack;
        std::string replaced;
        std::string keptName;
        std::string madeAt;
        std::int64_t records;
    } expected[] = {
        {"", "", "", "", 0}, // the first file of the folder replaced none
        {"", "the import file of 2027-01-03 10:00 (1 record), no longer kept", "", "2027-01-03 10:00", 1},
        {"", "the import file of 2027-01-03 11:00 (6 records), kept as " + newer, newer, "2027-01-03 11:00", 6},
        {older, "the import file of 2027-01-03 12:00 (2 records), kept as QASTOR11.TMP.previous",
         "QASTOR11.TMP.previous", "2027-01-03 12:00", 2},
    };
    const std::vector<RunImportChange> changes = ChangesOf(lines, scratch.Folder());
    ASSERT_EQ(changes.size(), std::size(expected));
    for (std::size_t i = 0; i < changes.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(changes[i].putBack, expected[i].putBack);
        EXPECT_EQ(changes[i].replaced, expected[i].replaced);
        EXPECT_EQ(changes[i].keptName, expected[i].keptName);
        EXPECT_EQ(changes[i].madeAt, expected[i].madeAt);
        EXPECT_EQ(changes[i].records, expected[i].records);
    }

    // A log that begins after the folder had an import file: that file has no run to name.
    const std::vector<RunImportChange> first =
        ChangesOf({Converted("2027-01-03T10:00:00+01:00", 1, {{importKept}, {}, {}})}, scratch.Folder());
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].replaced, "an import file from before the history, kept as QASTOR11.TMP.previous");
    EXPECT_EQ(first[0].madeAt, "");
}
} // namespace

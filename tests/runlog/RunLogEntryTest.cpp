/*
 * Checks that ParseRunLogLine undoes RunLogLine: entries built on LoggedRun are written as a line,
 * stripped of the closing '\n' and parsed, and must equal the original.
 */
#include "runlog/RunLogEntry.h"
#include "codec/ContentHash.h"
#include "runlog/RunLogLineWriter.h"
#include "tests/runlog/LoggedRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

TEST(RunLogEntryTest, ALineReadsBackAsTheEntryItWasWrittenFrom)
{
    RunLogEntry entry = LoggedRun("2026-12-20T14:03:11+01:00", "converted");
    entry.program = "rtf2qastor11-batch";
    entry.version = "1.0.1";
    entry.databaseFolder = "C:\\QASTOR\\DB";
    entry.naming = "feature";
    entry.importFile = "QASTOR11.TMP";
    entry.importSize = 1234;
    entry.importHash = HashOf("records");
    RunLogReport& report = entry.reports.emplace_back();
    report.path = "reports/BRACKET-7.rtf";
    report.size = 4321;
    report.modified = "2026-12-20T13:58:00+01:00";
    report.hash = HashOf("report");
    report.records = 6;
    report.warnings = {{"unreadable row", 1}, {"column order", 1}};
    // Size, time and hash stay unset here, so absent fields must survive the round trip beside the
    // filled ones above.
    RunLogReport& failed = entry.reports.emplace_back();
    failed.path = "typo.rtf";
    failed.problems = {{"not opened", 1}};

    const std::string line = RunLogLine(entry);
    ASSERT_EQ(line.back(), '\n');
    // The first '\n' is also the last character: one inside the line would split the entry in two
    // for a reader that goes line by line.
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    EXPECT_EQ(ParseRunLogLine(std::string_view(line).substr(0, line.size() - 1)), entry);
    // A line cut anywhere is no entry.
    for (std::size_t cut = 0; cut + 1 < line.size(); ++cut)
        ASSERT_FALSE(ParseRunLogLine(std::string_view(line).substr(0, cut))) << cut;
}

// A name of bytes that are no UTF-8 reads back as those bytes, and its line differs from that of
// the name of the characters that a reader of Latin-1 would see in them.
TEST(RunLogEntryTest, ANameOfNoUtf8IsToldApartFromEveryRealName)
{
    // FF and FE occur nowhere in UTF-8, while C3 BF C3 BE is valid UTF-8 for the characters
    // Latin-1 gives those two bytes. C3 at the end lacks its second byte, and ED A0 80 would be a
    // surrogate, which UTF-8 forbids, with a stray 80 behind it.
    const std::string names[] = {"bad\xff\xfe.rtf", "bad\xc3\xbf\xc3\xbe.rtf", "cut\xc3", "\xed\xa0\x80\x80"};
    std::vector<std::string> lines;
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        RunLogEntry entry = LoggedRun("2026-12-20T14:03:11+01:00", "converted");
        entry.user = name;
        entry.reports.emplace_back().path = name;
        std::string line = RunLogLine(entry);
        line.pop_back();
        EXPECT_EQ(ParseRunLogLine(line), entry);
        lines.push_back(line);
    }
    EXPECT_NE(lines[0], lines[1]);
}

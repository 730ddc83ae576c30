#include "runlog/RunLogLookup.h"
#include "codec/ContentHash.h"
#include "convert/MemorySource.h"
#include "runlog/RunLogEntry.h"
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

TEST(RunLogLookupTest, FindsTheLatestEarlierConversionOfEachContent)
{
    const ContentHash a = HashOf("report a");
    const ContentHash b = HashOf("report b");
    const ContentHash unread = HashOf("read only in part");
    const auto lineOf = [](const std::string& time, const std::string& path, const ContentHash& hash,
                           std::int64_t records) {
        RunLogEntry entry = LoggedRun(time, "converted");
        entry.importFile = "QASTOR11.TMP";
        RunLogReport& report = entry.reports.emplace_back();
        report.path = path;
        report.hash = hash;
        report.records = records;
        return RunLogLine(entry);
    };
    const std::string log = lineOf("2026-12-19T08:00:00+01:00", "a.rtf", a, 3) + "not a line of ours\n" +
                            lineOf("2026-12-20T14:03:00+01:00", "copy of a.rtf", a, 3) + "\r\n" +
                            lineOf("2026-12-21T09:00:00+01:00", "unread.rtf", unread, 0) +
                            lineOf("2026-12-22T09:00:00+01:00", "b.rtf", b, 2).substr(0, 40);
    for (const std::size_t maxRead : {std::size_t{1}, std::size_t{50}, log.size()})
    {
        CMemorySource source(log, maxRead);
        const RunLogLookup found = LookUpEarlierConversions(source, {b, a, unread});
        ASSERT_EQ(found.earlier.size(), 1u);
        ASSERT_TRUE(found.earlier.count(a));
        EXPECT_EQ(found.earlier.at(a).reportPath, "copy of a.rtf");
        EXPECT_EQ(found.earlier.at(a).time, "2026-12-20T14:03:00+01:00");
        EXPECT_EQ(found.earlier.at(a).user, "quality");
        EXPECT_EQ(found.earlier.at(a).host, "CMM-2");
        EXPECT_EQ(found.earlier.at(a).importFile, "QASTOR11.TMP");
        EXPECT_TRUE(found.lastLineCut);
    }
}

// The look through the log takes from a line only what it needs, but counts the same lines as
// the reading of whole entries does: each line below is found exactly when ParseRunLogLine
// reads it as a converting run with the digest and records, and the fields it gives are the
// entry's.
TEST(RunLogLookupTest, ALineCountsAsItsWholeEntryWould)
{
    const ContentHash a = HashOf("report a");
    const std::string digest = "\"" + a.Hex() + "\"";
    const std::string head = R"({"time":"2026-12-20T14:03:00+01:00","user":"qu\u0061lity","host":"CMM-2",)";
    const std::string lines[] = {
        head + R"("outcome":"converted","importFile":{"name":"QASTOR11.TMP"},"reports":[{"path":"a.rtf","xxh3":)" +
            digest + R"(,"records":3}]})",
        // Blanks wherever JSON allows them, names escaped, a member given twice (the first counts).
        " { \"\\u0074ime\" : \"2026-12-20T14:03:00+01:00\" , \"outcome\":\"converted\", \"outcome\":\"failed\", "
        "\"importFile\" : { \"name\" : \"Q\\\"1.TMP\" } , \"reports\" : [ { \"records\" : 3 , \"xxh3\"\t: " +
            digest + R"( , "path" : "b\\c.rtf" } , {} ] } )",
        // The later report of a digest in one line is the one named.
        head + R"("outcome":"converted","importFile":{"name":"Q"},"reports":[{"path":"1.rtf","xxh3":)" + digest +
            R"(,"records":1},{"path":"2.rtf","xxh3":)" + digest + R"(,"records":2}]})",
        // Not found: a failed run, no records, records that are no whole number, a digest that is
        // no string, a report that is no object, no time, an import file that is no object,
        // reports that are no array, nesting deeper than the log's, and no JSON at all.
        head + R"("outcome":"failed","importFile":{"name":"Q"},"reports":[{"path":"a.rtf","xxh3":)" + digest +
            R"(,"records":3}]})",
        head + R"("outcome":"converted","importFile":{"name":"Q"},"reports":[{"path":"a.rtf","xxh3":)" + digest +
            R"(,"records":0}]})",
        head + R"("outcome":"converted","importFile":{"name":"Q"},"reports":[{"path":"a.rtf","xxh3":)" + digest +
            R"(,"records":1.5}]})",
        head + R"("outcome":"converted","importFile":{"name":"Q"},"reports":[{"path":"a.rtf","xxh3":[)" + digest +
            R"(],"records":3}]})",
        head + R"("outcome":"converted","importFile":{"name":"Q"},"reports":[{"path":"a.rtf","xxh3":)" + digest +
            R"(,"records":3},7]})",
        R"({"outcome":"converted","importFile":{"name":"Q"},"reports":[{"path":"a.rtf","xxh3":)" + digest +
            R"(,"records":3}]})",
        head + R"("outcome":"converted","importFile":"Q","reports":[{"path":"a.rtf","xxh3":)" + digest +
            R"(,"records":3}]})",
        head + R"("outcome":"converted","importFile":{"name":"Q"},"reports":{"path":"a.rtf","xxh3":)" + digest +
            R"(,"records":3}})",
        head + R"("outcome":"converted","importFile":{"name":"Q"},"reports":[{"path":"a.rtf","xxh3":)" + digest +
            R"(,"records":3,"deep":[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]}]})",
        head + R"("outcome":"converted","importFile":{"name":"Q"},"reports":[{"path":"a.rtf","xxh3":)" + digest +
            R"(,"records":3}]} trailing)",
    };
    std::size_t linesFound = 0;
    for (const std::string& line : lines)
    {
        std::optional<EarlierConversion> expected;
        if (const std::optional<RunLogEntry> entry = ParseRunLogLine(line); entry && entry->outcome == "converted")
        {
            for (const RunLogReport& report : entry->reports)
            {
                if (report.hash == a && report.records > 0)
                    expected = EarlierConversion{report.path, entry->time, entry->user, entry->host, entry->importFile};
            }
        }
        const std::string log = line + "\n";
        CMemorySource source(log);
        const RunLogLookup found = LookUpEarlierConversions(source, {a});
        ASSERT_EQ(found.earlier.size(), expected ? 1u : 0u) << line;
        if (!expected)
            continue;
        ++linesFound;
        const EarlierConversion& got = found.earlier.at(a);
        EXPECT_EQ(got.reportPath, expected->reportPath) << line;
        EXPECT_EQ(got.time, expected->time) << line;
        EXPECT_EQ(got.user, expected->user) << line;
        EXPECT_EQ(got.host, expected->host) << line;
        EXPECT_EQ(got.importFile, expected->importFile) << line;
    }
    // The first three are found, the rest not; the fields as the entry has them.
    EXPECT_EQ(linesFound, 3u);
    const std::string log = lines[1] + "\n";
    CMemorySource source(log);
    const RunLogLookup found = LookUpEarlierConversions(source, {a});
    ASSERT_EQ(found.earlier.count(a), 1u);
    EXPECT_EQ(found.earlier.at(a).reportPath, "b\\c.rtf");
    EXPECT_EQ(found.earlier.at(a).importFile, "Q\"1.TMP");
}

// The look tries one byte in every 32 for a digest and widens around it: a digest is found
// wherever it stands in the log's pieces, at every offset from a piece's start, and whatever
// bytes that could belong to a digest stand around its quotes.
TEST(RunLogLookupTest, ADigestIsFoundWhereverItStands)
{
    std::vector<ContentHash> wanted;
    std::string log;
    for (std::size_t shift = 0; shift < 70; ++shift)
    {
        RunLogEntry entry = LoggedRun("2026-12-20T14:03:00+01:00", "converted");
        entry.host = std::string(shift, shift % 2 == 0 ? 'a' : '0'); // hex digits before the report
        RunLogReport& report = entry.reports.emplace_back();
        report.path = std::string(shift % 7, 'f');
        report.hash = HashOf("report " + std::to_string(shift));
        report.records = 1;
        wanted.push_back(*report.hash);
        log += RunLogLine(entry);
    }
    for (const std::size_t maxRead : {std::size_t{1}, std::size_t{333}, log.size()})
    {
        CMemorySource source(log, maxRead);
        const RunLogLookup found = LookUpEarlierConversions(source, wanted);
        EXPECT_EQ(found.earlier.size(), wanted.size()) << maxRead;
    }
}

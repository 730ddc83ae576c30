// The run log's pieces: content digests, its JSON lines, and the look for earlier conversions.
#include "batch/WarningCounts.h"
#include "codec/ContentHash.h"
#include "codec/JsonText.h"
#include "convert/ImportWriter.h"
#include "convert/MemorySource.h"
#include "convert/ReportConverter.h"
#include "convert/ReportReader.h"
#include "convert/StringSink.h"
#include "runlog/JsonValue.h"
#include "runlog/RunHistory.h"
#include "runlog/RunLogEntry.h"
#include "runlog/RunLogLineWriter.h"
#include "runlog/RunLogLookup.h"
#include "tests/batch/LoggedRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace
{
ContentHash HashOf(std::string_view bytes)
{
    CContentHasher hasher;
    hasher.Add(bytes.data(), bytes.size());
    return hasher.Digest();
}

std::string Bracket7()
{
    std::ifstream in(RTF_TEST_DATA_DIR "/convert/bracket7.rtf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
} // namespace

TEST(ContentHashTest, KnownDigestsAndTheirHex)
{
    // The digests xxh128sum prints for these bytes.
    EXPECT_EQ(HashOf("").Hex(), "99aa06d3014798d86001c324468d497f");
    EXPECT_EQ(HashOf("abc").Hex(), "06b05ab6733a618578af5f94892f3950");
    const ContentHash hash = HashOf("abc");
    EXPECT_EQ(ContentHash::FromHex(hash.Hex()), hash);
    EXPECT_EQ(ContentHash::FromHex("06B05AB6733A618578AF5F94892F3950"), hash);
    for (const char* notAHash : {"", "06b05ab6733a618578af5f94892f395", "06b05ab6733a618578af5f94892f3950 ",
                                 "g6b05ab6733a618578af5f94892f3950"})
        EXPECT_EQ(ContentHash::FromHex(notAHash), std::nullopt) << notAHash;
}

TEST(ContentHashTest, PiecesOfAnySizeGiveTheDigestOfTheWhole)
{
    // Longer than XXH3's internal block and stripe sizes, so that every boundary kind is crossed.
    std::string bytes;
    for (int i = 0; i < 2500; ++i)
        bytes += static_cast<char>((i * 131) ^ (i >> 3));
    const ContentHash whole = HashOf(bytes);
    CContentHasher hasher;
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut)
    {
        hasher.Reset();
        hasher.Add(bytes.data(), cut);
        hasher.Add(bytes.data() + cut, bytes.size() - cut);
        ASSERT_EQ(hasher.Digest(), whole) << "cut at " << cut;
    }
}

TEST(ContentHashTest, TheConvertingReadHashesEveryByteOfTheReport)
{
    // Through the reader as the run reads a report: reads of every size up to past the report's
    // length, and chunk sizes the reader refills at different places.
    const std::string report = Bracket7();
    const ContentHash whole = HashOf(report);
    CReportConverter converter(ConvertOptions{});
    CContentHasher hasher;
    for (const std::size_t maxRead :
         {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{4096}, report.size()})
        for (const std::size_t chunk : {std::size_t{16}, std::size_t{333}, CReportReader::kChunkBytes})
        {
            hasher.Reset();
            CMemorySource memory(report, maxRead);
            CHashingSource source(memory, hasher);
            CReportReader reader(source, chunk);
            std::string out;
            CStringSink sink(out);
            CImportWriter writer(sink);
            converter.ConvertStreams(reader, writer);
            EXPECT_EQ(hasher.Digest(), whole) << "reads of " << maxRead << ", chunks of " << chunk;
        }
}

TEST(JsonTextTest, StringsStayValidJsonWhateverTheirBytes)
{
    struct Case
    {
        std::string text;
        std::string json;
    };
    const Case cases[] = {
        {"C:\\Quality\\a \"b\".rtf", R"("C:\\Quality\\a \"b\".rtf")"},
        {"line\nfeed\ttab\r\x01\x7f", R"("line\nfeed\ttab\r\u0001\u007f")"},
        {"Pr\xc3\xbc"
         "f \xe6\x97\xa5.rtf",
         "\"Pr\xc3\xbc"
         "f \xe6\x97\xa5.rtf\""}, // UTF-8 kept
        {"Pr\xfc"
         "f.rtf",
         R"("Pr\u00fcf.rtf")"},                      // a cp1252 byte
        {"\xc3", R"("\u00c3")"},                     // cut sequence
        {"\xed\xa0\x80", R"("\u00ed\u00a0\u0080")"}, // a surrogate
        {"\xc0\xaf", R"("\u00c0\u00af")"},           // overlong
    };
    for (const Case& c : cases)
    {
        std::string json;
        AppendJsonString(json, c.text);
        EXPECT_EQ(json, c.json);
        const std::optional<JsonValue> back = ParseJson(json);
        ASSERT_TRUE(back) << json;
        EXPECT_EQ(back->type, JsonValue::Type::String);
    }
}

// Plain bytes go in eight at a time: a byte that needs a look of its own is found at every
// place in and around such a word, and a UTF-8 sequence across two words stays whole.
TEST(JsonTextTest, EveryByteThatNeedsAnEscapeIsFoundWhereverItStands)
{
    struct Special
    {
        std::string bytes;
        std::string json;
    };
    const Special specials[] = {
        {"\"", "\\\""},
        {"\\", "\\\\"},
        {"\x1f", "\\u001f"},
        {"\x7f", "\\u007f"},
        {"\xff", "\\u00ff"},
        {"\xc3\xa4", "\xc3\xa4"},
        {"\xe6\x97", "\\u00e6\\u0097"},
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
    };
    for (const Special& special : specials)
        for (std::size_t before = 0; before <= 17; ++before)
            for (const std::size_t after : {0u, 3u, 9u})
            {
                const std::string text = std::string(before, 'a') + special.bytes + std::string(after, 'b');
                std::string json;
                AppendJsonString(json, text);
                ASSERT_EQ(json, "\"" + std::string(before, 'a') + special.json + std::string(after, 'b') + "\"")
                    << before << " before, " << after << " after";
            }
}

TEST(JsonValueTest, OnlyValidJsonIsRead)
{
    for (const char* valid : {R"({"a":[1,-2.5e3,true,false,null,"\u00e4\ud83d\ude00"],"b":{}})", " [ ] ", "0"})
        EXPECT_TRUE(ParseJson(valid)) << valid;
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    for (const std::string& invalid :
         {std::string(""), std::string("{"), std::string(R"({"a":1,})"), std::string(R"({"a" 1})"), std::string("01"),
          std::string("[1.]"), std::string(R"(["\x"])"), std::string(R"(["\ud800"])"), std::string("[\"a\nb\"]"),
          std::string("{} {}"), std::string(R"({"time":"2026-12-20T14:03)"), deep})
        EXPECT_FALSE(ParseJson(invalid)) << invalid;
}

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
    RunLogReport& failed = entry.reports.emplace_back();
    failed.path = "typo.rtf";
    failed.problems = {{"not opened", 1}};

    const std::string line = RunLogLine(entry);
    ASSERT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    EXPECT_EQ(ParseRunLogLine(std::string_view(line).substr(0, line.size() - 1)), entry);
    // A line cut anywhere is no entry.
    for (std::size_t cut = 0; cut + 1 < line.size(); ++cut)
        ASSERT_FALSE(ParseRunLogLine(std::string_view(line).substr(0, cut))) << cut;
}

namespace
{
/// A sink that keeps each write apart, and fails the write numbered `failAt` (from 1) and
/// every one after it.
class CPieceSink final : public CByteSink
{
public:
    explicit CPieceSink(std::size_t failAt = 0) : m_failAt(failAt) {}

    std::error_code Write(const char* data, std::size_t size) override
    {
        writes.emplace_back(data, size);
        if (m_failAt != 0 && writes.size() >= m_failAt)
            return std::make_error_code(std::errc::file_too_large);
        return {};
    }

    std::vector<std::string> writes;

private:
    std::size_t m_failAt;
};

/// A run of `count` reports whose paths hold quotes, backslashes, control bytes and UTF-8, so
/// that escapes and sequences of several bytes fall on the boundaries of pieces.
RunLogEntry RunOfReports(std::size_t count)
{
    RunLogEntry entry = LoggedRun("2026-12-20T14:03:11+01:00", "converted");
    entry.importFile = "QASTOR11.TMP";
    entry.importSize = 1234;
    for (std::size_t i = 0; i < count; ++i)
    {
        RunLogReport& report = entry.reports.emplace_back();
        report.path = "C:\\Quality\\\"" + std::to_string(i) + "\"\tPr\xc3\xbc" + "f \xe6\x97\xa5 \x01" +
                      std::string(i % 37, 'x') + ".rtf";
        report.size = static_cast<std::int64_t>(i * 1000);
        report.modified = "2026-12-20T13:58:00+01:00";
        report.hash = ContentHash{i, ~i};
        report.records = static_cast<std::int64_t>(i % 50);
        if (i % 3 == 0)
            report.warnings = {{"unreadable row", static_cast<std::int64_t>(i)}, {"column order", 1}};
        if (i % 5 == 0)
            report.problems = {{"not opened", 1}};
    }
    return entry;
}
} // namespace

// The line is composed in a bounded buffer: a line that fits it reaches the sink in one write,
// the line feed that ends a cut line before it included; a longer one in full pieces and a
// last one that ends the line. Joined, the pieces are the line.
TEST(RunLogLineWriterTest, ALineGoesInOneWriteOrInFullPieces)
{
    for (const std::size_t reports : {std::size_t{2}, std::size_t{1500}})
    {
        const RunLogEntry entry = RunOfReports(reports);
        CPieceSink sink;
        CRunLogLineWriter writer(sink, true);
        writer.Begin(entry);
        std::vector<RunLogCountView> warnings;
        std::vector<RunLogCountView> problems;
        for (const RunLogReport& report : entry.reports)
        {
            warnings.clear();
            for (const RunLogCount& count : report.warnings)
                warnings.push_back({count.kind, count.count});
            problems.clear();
            for (const RunLogCount& count : report.problems)
                problems.push_back({count.kind, count.count});
            writer.Report({report.path, report.size, report.modified, report.hash, report.records, warnings, problems});
        }
        EXPECT_FALSE(writer.End());

        std::string joined;
        for (std::size_t i = 0; i < sink.writes.size(); ++i)
        {
            if (i + 1 < sink.writes.size())
            {
                EXPECT_EQ(sink.writes[i].size(), CRunLogLineWriter::kPieceBytes) << i;
            }
            joined += sink.writes[i];
        }
        const std::string line = RunLogLine(entry);
        EXPECT_EQ(joined, "\n" + line) << reports;
        // Two reports take one write; 1,500 take several pieces.
        EXPECT_EQ(sink.writes.size() == 1, reports == 2) << sink.writes.size();
        EXPECT_EQ(line.find('\n'), line.size() - 1);
        EXPECT_EQ(ParseRunLogLine(std::string_view(line).substr(0, line.size() - 1)), entry) << reports;
    }
}

// A piece the sink does not take ends the writing: nothing more goes to the sink, and the end
// gives the reason.
TEST(RunLogLineWriterTest, AFailedPieceEndsTheWriting)
{
    const RunLogEntry entry = RunOfReports(1500);
    CPieceSink sink(2);
    CRunLogLineWriter writer(sink);
    writer.Begin(entry);
    for (const RunLogReport& report : entry.reports)
        writer.Report({report.path, report.size, report.modified, report.hash, report.records, {}, {}});
    EXPECT_TRUE(writer.Failed());
    EXPECT_EQ(writer.End(), std::make_error_code(std::errc::file_too_large));
    EXPECT_EQ(sink.writes.size(), 2u);
}

// The warning counts of a run's reports are packed one report after the other; each report's
// come back as they went in, whatever their size.
TEST(WarningCountsTest, EachReportsCountsComeBackInTheirOrder)
{
    using Kind = BatchWarning::Kind;
    const std::vector<std::vector<ReportWarningCount>> reports = {
        {{Kind::UnreadableRow, 1}, {Kind::ColumnOrder, 127}, {Kind::ColumnOrder, 128}},
        {},
        {{Kind::CutReport, std::int64_t{1} << 40}, {Kind::EmptyName, INT64_MAX}, {Kind::ConvertedBefore, 0}},
    };
    CWarningCounts packed;
    std::vector<std::size_t> bytes;
    for (const std::vector<ReportWarningCount>& counts : reports)
    {
        std::size_t added = 0;
        for (const ReportWarningCount& count : counts)
            added += packed.Add(count);
        bytes.push_back(added);
    }
    std::size_t offset = 0;
    for (std::size_t r = 0; r < reports.size(); ++r)
    {
        std::vector<std::pair<Kind, std::int64_t>> back;
        offset = packed.ForEach(offset, bytes[r],
                                [&](const ReportWarningCount& count) { back.emplace_back(count.kind, count.count); });
        std::vector<std::pair<Kind, std::int64_t>> expected;
        for (const ReportWarningCount& count : reports[r])
            expected.emplace_back(count.kind, count.count);
        EXPECT_EQ(back, expected) << r;
    }
}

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
        // Blanks where JSON allows them (but inside a digest's member, which the look finds by its
        // bytes as the log writes them), names escaped, a member given twice (the first counts).
        " { \"\\u0074ime\" : \"2026-12-20T14:03:00+01:00\" , \"outcome\":\"converted\", \"outcome\":\"failed\", "
        "\"importFile\" : { \"name\" : \"Q\\\"1.TMP\" } , \"reports\" : [ { \"records\" : 3 , \"xxh3\":" +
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

TEST(RunHistoryTest, EveryRunOfTheLogAndHowALineShowsIt)
{
    RunLogEntry first = LoggedRun("2026-12-20T14:03:11+01:00", "converted");
    first.reports.resize(3);
    first.reports[0].records = 40;
    first.reports[1].records = 1;
    RunLogEntry second = first;
    second.time = "2026-12-21T08:00:00-05:00";
    second.host.clear();
    second.outcome = "failed";
    second.reports.resize(1);
    second.reports[0].records = 1;

    const std::string log = RunLogLine(first) + "{\"other\":\"program\"}\n" + RunLogLine(second) + "{\"time\":";
    CMemorySource source(log, 100);
    const RunHistory history = ReadRunHistory(source);
    ASSERT_EQ(history.runs.size(), 2u);
    EXPECT_EQ(history.runs[0], first);
    EXPECT_EQ(history.runs[1], second);
    EXPECT_EQ(history.unreadableLines, 1u);
    EXPECT_TRUE(history.lastLineCut);

    EXPECT_EQ(HistoryLine(first), "2026-12-20 14:03  quality on CMM-2  3 reports  41 records  converted");
    EXPECT_EQ(HistoryLine(second), "2026-12-21 08:00  quality  1 report  1 record  failed");
    EXPECT_EQ(ShortTime("yesterday"), "yesterday");
}

TEST(ContentHashTest, BothKernelsGiveTheSameDigests)
{
    std::string bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += static_cast<char>((i * 7919) >> 2);
    CContentHasher chosen;
    CContentHasher base;
    base.UseBaseKernel();
    for (const std::size_t size : {0u, 1u, 16u, 17u, 128u, 129u, 240u, 241u, 1024u, 1025u, 5000u})
    {
        chosen.Reset();
        base.Reset();
        chosen.Add(bytes.data(), size);
        base.Add(bytes.data(), size);
        EXPECT_EQ(chosen.Digest(), base.Digest()) << size;
    }
    std::printf("The hasher uses the %s kernel here.\n", chosen.UsesAvx2() ? "AVX2" : "SSE2");
}

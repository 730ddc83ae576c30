#include "runlog/RunLogLineReader.h"
#include "convert/MemorySource.h"
#include "runlog/RunHistory.h"
#include "runlog/RunLogEntry.h"
#include "runlog/RunLogLookup.h"
#include "tests/runlog/LoggedRun.h"
#include "tests/support/Replaced.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
const ContentHash kReportDigest = HashOf("report a");
const ContentHash kImportDigest = HashOf("records");

/// The run that the lines below are written from, or hold with a change.
RunLogEntry WrittenRun()
{
    RunLogEntry entry = LoggedRun("2026-12-20T14:03:11+01:00", "converted");
    entry.program = "rtf2qastor11-batch";
    entry.version = "1.0.1";
    entry.databaseFolder = "C:\\QASTOR";
    entry.naming = "feature";
    entry.importFile = "QASTOR11.TMP";
    entry.importSize = 1234;
    entry.importHash = kImportDigest;
    RunLogReport& report = entry.reports.emplace_back();
    report.path = "a.rtf";
    report.size = 4321;
    report.modified = "2026-12-20T13:58:00+01:00";
    report.hash = kReportDigest;
    report.records = 3;
    report.warnings = {{"unreadable row", 1}};
    return entry;
}

/// `text` with @R standing for the report's digest and @I for the import file's.
std::string Digests(std::string text)
{
    return Replaced(Replaced(std::move(text), "@R", kReportDigest.Hex()), "@I", kImportDigest.Hex());
}

/// The line that the writer writes of WrittenRun, without its line feed.
std::string WrittenLine()
{
    std::string line = RunLogLine(WrittenRun());
    line.pop_back();
    EXPECT_EQ(line, Digests(R"({"time":"2026-12-20T14:03:11+01:00","user":"quality","host":"CMM-2",)"
                            R"("program":"rtf2qastor11-batch","version":"1.0.1","databaseFolder":"C:\\QASTOR",)"
                            R"("naming":"feature","outcome":"converted",)"
                            R"("importFile":{"name":"QASTOR11.TMP","size":1234,"xxh3":"@I"},)"
                            R"("reports":[{"path":"a.rtf","size":4321,"modified":"2026-12-20T13:58:00+01:00",)"
                            R"("xxh3":"@R","records":3,"warnings":{"unreadable row":1},"problems":{}}]})"));
    return line;
}

/// The written line with each `from` replaced by its `to`, in turn (@R and @I the digests).
std::string Changed(std::initializer_list<std::pair<std::string_view, std::string_view>> changes)
{
    std::string line = WrittenLine();
    for (const auto& [from, to] : changes)
        line = Replaced(std::move(line), Digests(std::string(from)), Digests(std::string(to)));
    return line;
}

/// The report's digest as JSON may write it too: its first digit an escape, the rest in
/// capitals.
std::string EscapedDigest()
{
    const std::string hex = kReportDigest.Hex();
    char escape[7];
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(hex[0]));
    std::string written = escape;
    for (const char c : hex.substr(1))
        written += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return written;
}

/// The earlier conversion that the look through a log of that one entry must find for the
/// report digest: the last report of a converting run that has it and records.
std::optional<EarlierConversion> ConversionIn(const std::optional<RunLogEntry>& entry)
{
    std::optional<EarlierConversion> found;
    if (!entry || entry->outcome != "converted")
        return found;
    for (const RunLogReport& report : entry->reports)
    {
        if (report.hash == kReportDigest && report.records > 0)
            found = EarlierConversion{report.path, entry->time, entry->user, entry->host, entry->importFile};
    }
    return found;
}
} // namespace

// One table of lines, each read by every reader of the log: the reading of entries
// (ParseRunLogLine, which --history and --history --json show), the history of the dialog
// (ReadRunHistory), and the look for earlier conversions, which reads only the lines that name
// a wanted digest. Each line is what the writer writes or a change of it; `change` turns the
// written run into the entry the line holds, where the line is one of the log's. Every reader
// must give the same answer, whatever the line's blanks, escapes, order of members or damage.
TEST(RunLogLineReaderTest, EveryReaderGivesTheSameAnswerForEveryLine)
{
    const auto same = [](RunLogEntry&) {};
    const std::string deep14 = std::string(14, '[') + std::string(14, ']');
    const std::function<void(RunLogEntry&)> notOurs;
    struct Case
    {
        const char* what;
        std::string line;
        std::function<void(RunLogEntry&)> change; ///< empty for a line that is none of the log's
    };
    const Case cases[] = {
        {"as the writer writes it", WrittenLine(), same},
        // The look for earlier conversions once found a digest by its bytes as the writer puts
        // them, "xxh3":" with no blank, and passed over a line that the other readers read.
        {"blanks around every token",
         " \t" +
             Changed({{"\":", "\" \t: "}, {",\"", " ,\r \""}, {"{", "{ "}, {"}", " }"}, {"[", "[\t"}, {"]", "\t]"}}) +
             "\r ",
         same},
        {"escapes in names and strings",
         Changed({{R"("time")", R"("\u0074ime")"},
                  {R"("user":"quality")", R"("us\u0065r":"qu\u0061lity")"},
                  {R"("path":"a.rtf")", R"("p\u0061th":"a\/b\u0022\\\u00e4\ud83d\ude00\t.rtf")"},
                  {R"("records")", R"("\u0072ecords")"}}),
         [](RunLogEntry& run) { run.reports[0].path = "a/b\"\\\xc3\xa4\xf0\x9f\x98\x80\t.rtf"; }},
        {"a digest written with escapes and capitals",
         Changed({{R"("xxh3":"@R")", R"("\u0078xh3":")" + EscapedDigest() + "\""}}), same},
        {"members in another order",
         Digests(R"({"reports":[{"problems":{},"warnings":{"unreadable row":1},"records":3,"xxh3":"@R",)"
                 R"("modified":"2026-12-20T13:58:00+01:00","size":4321,"path":"a.rtf"}],)"
                 R"("importFile":{"xxh3":"@I","size":1234,"name":"QASTOR11.TMP"},"outcome":"converted",)"
                 R"("naming":"feature","databaseFolder":"C:\\QASTOR","version":"1.0.1",)"
                 R"("program":"rtf2qastor11-batch","host":"CMM-2","user":"quality",)"
                 R"("time":"2026-12-20T14:03:11+01:00"})"),
         same},
        {"members of other names",
         Changed({{R"("naming")", R"("comment":{"reports":7,"time":[1,{"b":null}]},"naming")"},
                  {R"("name")", R"("extra":[true,"x"],"name")"},
                  {R"("records")", R"("records ":"x","Records":2,"records")"}}),
         same},
        {"a member given twice: the first counts",
         Changed({{R"("outcome":"converted")", R"("outcome":"converted","outcome":"failed")"},
                  {R"("records":3)", R"("records":3,"records":0,"xxh3":"@I")"},
                  {"]}", R"(],"reports":7,"importFile":"none","time":1})"}}),
         same},
        {"fields of another type read as absent",
         Changed({{R"("time":"2026-12-20T14:03:11+01:00")", R"("time":20261220)"},
                  {R"("user":"quality")", R"("user":null)"},
                  {R"("size":1234)", R"("size":"1234")"},
                  {R"("size":4321)", R"("size":4321.5)"},
                  {R"("xxh3":"@R")", R"("xxh3":["@R"])"},
                  {R"("records":3)", R"("records":"3")"},
                  {R"("warnings":{"unreadable row":1})", R"("warnings":[{"unreadable row":1}])"},
                  {R"("problems":{})", R"("problems":{"a":"1","b":2.0,"c":{"d":1},"e":7,"e":8})"}}),
         [](RunLogEntry& run) {
             run.time.clear();
             run.user.clear();
             run.importSize.reset();
             RunLogReport& report = run.reports[0];
             report.size.reset();
             report.hash.reset();
             report.records = 0;
             report.warnings.clear();
             report.problems = {{"e", 7}, {"e", 8}};
         }},
        {"whole numbers are 64-bit integers",
         Changed({{R"("size":1234)", R"("size":-9223372036854775808)"},
                  {R"("size":4321)", R"("size":9223372036854775807)"},
                  {R"("records":3)", R"("records":9223372036854775808)"},
                  {R"("unreadable row":1})", R"("a":-0,"b":1e2,"c":18446744073709551615,"d":-4294967297})"}}),
         [](RunLogEntry& run) {
             run.importSize = std::numeric_limits<std::int64_t>::min();
             run.reports[0].size = std::numeric_limits<std::int64_t>::max();
             run.reports[0].records = 0;
             run.reports[0].warnings = {{"a", 0}, {"d", -4294967297}};
         }},
        {"a digest of 33 digits is none", Changed({{"\"@R\"", "\"@R0\""}}),
         [](RunLogEntry& run) { run.reports[0].hash.reset(); }},
        // The writer puts every byte that is not UTF-8 as an escape; a line that holds one as it
        // stands (written by hand) has always been read byte for byte.
        {"bytes that are not UTF-8", Changed({{"quality", "qu\xff\xed\xa0\x80lity"}}),
         [](RunLogEntry& run) { run.user = "qu\xff\xed\xa0\x80lity"; }},
        {"nested 16 deep", Changed({{R"("records")", "\"deep\":" + deep14 + ",\"records\""}}), same},
        {"nested 17 deep", Changed({{R"("records")", "\"deep\":[" + deep14 + "],\"records\""}}), notOurs},
        {"a value 17 deep", Changed({{R"("records")", "\"deep\":" + Replaced(deep14, "[]", "[0]") + ",\"records\""}}),
         notOurs},
        {"cut short", WrittenLine().substr(0, 200), notOurs},
        {"cut before its last brace", WrittenLine().substr(0, WrittenLine().size() - 1), notOurs},
        {"a NUL in a string", Changed({{"quality", std::string("qual\0ity", 8)}}), notOurs},
        {"a NUL after the object", WrittenLine() + std::string(1, '\0'), notOurs},
        {"a control character in a string", Changed({{"quality", "qual\x01ity"}}), notOurs},
        {"a lone high surrogate", Changed({{"quality", R"(qual\ud800ity)"}}), notOurs},
        {"a high surrogate and no low one", Changed({{"quality", R"(qual\ud800\u0041ity)"}}), notOurs},
        {"a lone low surrogate", Changed({{"quality", R"(qual\udc00ity)"}}), notOurs},
        {"an escape of no character", Changed({{"quality", R"(qual\xity)"}}), notOurs},
        // A byte of no UTF-8 sequence is written as the lone low surrogate of its number, which
        // no real name gives; an older line's \u00ff is the character it always was.
        {"a name of no UTF-8", Changed({{"a.rtf", R"(bad\udcff\udcFE.rtf)"}}),
         [](RunLogEntry& run) { run.reports[0].path = "bad\xff\xfe.rtf"; }},
        {"a name of the characters of those bytes", Changed({{"a.rtf", R"(bad\u00ff\u00fe.rtf)"}}),
         [](RunLogEntry& run) { run.reports[0].path = "bad\xc3\xbf\xc3\xbe.rtf"; }},
        {"a byte of no UTF-8 as it stands", Changed({{"a.rtf", "bad\xff.rtf"}}),
         [](RunLogEntry& run) { run.reports[0].path = "bad\xff.rtf"; }},
        {"a pair whose low half is such an escape", Changed({{"a.rtf", R"(\ud83d\udcff.rtf)"}}),
         [](RunLogEntry& run) { run.reports[0].path = "\xf0\x9f\x93\xbf.rtf"; }},
        {"an escaped backslash before udcff", Changed({{"a.rtf", R"(\\udcff.rtf)"}}),
         [](RunLogEntry& run) { run.reports[0].path = "\\udcff.rtf"; }},
        {"a lone low surrogate below the bytes'", Changed({{"a.rtf", R"(bad\udc7f.rtf)"}}), notOurs},
        {"a byte's escape of other digits", Changed({{"a.rtf", R"(bad\udc@0.rtf)"}}), notOurs},
        // The bytes of a surrogate make the reader look for a lone low surrogate among the
        // escapes, where an escaped backslash before a u is none.
        {"an escaped backslash before a u", Changed({{"quality", "qual\\\\udc00\xed\xb0\x80ity"}}),
         [](RunLogEntry& run) { run.user = "qual\\udc00\xed\xb0\x80ity"; }},
        {"an array", "[" + WrittenLine() + "]", notOurs},
        {"a string", R"("{\"time\":1,\"importFile\":{},\"reports\":[]}")", notOurs},
        {"two objects", WrittenLine() + WrittenLine(), notOurs},
        {"text after the object", WrittenLine() + " x", notOurs},
        {"a comma too many", Changed({{"\"problems\":{}", "\"problems\":{},"}}), notOurs},
        {"a member without its colon", Changed({{"\"records\":", "\"records\" "}}), notOurs},
        {"a number with a leading zero", Changed({{"\"records\":3", "\"records\":03"}}), notOurs},
        {"a number without its fraction", Changed({{"\"records\":3", "\"records\":3."}}), notOurs},
        // RapidJSON takes no number beyond a double's range (the readers before it took one as
        // a number that no field takes); no line the writer writes holds one.
        {"a number beyond a double's range", Changed({{"\"records\":3", "\"records\":3e400"}}), notOurs},
        {"no time", Changed({{R"("time":"2026-12-20T14:03:11+01:00",)", ""}}), notOurs},
        {"an import file that is no object", Changed({{R"("importFile":{)", R"("importFile":"x","i":{)"}}), notOurs},
        {"reports that are no array", Changed({{"\"reports\":[", "\"reports\":{\"r\":"}, {"}]}", "}}}"}}), notOurs},
        {"a report that is no object", Changed({{"}]}", "},7]}"}}), notOurs},
        {"no reports", Changed({{"\"reports\"", "\"report\""}}), notOurs},
        {"the first of a member given twice of the wrong type",
         Changed({{R"("importFile":{)", R"("importFile":[],"importFile":{)"}}), notOurs},
        {"an empty object", "{}", notOurs},
        {"no JSON", "RTF2Qastor11 run log", notOurs},
    };
    std::size_t found = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::optional<RunLogEntry> entry = ParseRunLogLine(c.line);
        if (c.change)
        {
            RunLogEntry expected = WrittenRun();
            c.change(expected);
            EXPECT_EQ(entry, expected);
        }
        else
            EXPECT_FALSE(entry);

        const std::optional<EarlierConversion> conversion = ConversionIn(entry);
        found += conversion ? 1u : 0u;
        for (const std::string_view lineEnd : {"\n", "\r\n"})
        {
            const std::string log = c.line + std::string(lineEnd);
            CMemorySource forHistory(log);
            const RunHistory history = ReadRunHistory(forHistory);
            EXPECT_EQ(history.runs.empty() ? std::nullopt : std::optional(history.runs.front()), entry);
            EXPECT_EQ(history.runs.size() + history.unreadableLines, 1u);

            CMemorySource forLookup(log);
            const RunLogLookup lookup = LookUpEarlierConversions(forLookup, {kReportDigest});
            EXPECT_EQ(lookup.earlier.size(), conversion ? 1u : 0u);
            if (!conversion || lookup.earlier.size() != 1)
                continue;
            const EarlierConversion& got = lookup.earlier.at(kReportDigest);
            EXPECT_EQ(got.reportPath, conversion->reportPath);
            EXPECT_EQ(got.time, conversion->time);
            EXPECT_EQ(got.user, conversion->user);
            EXPECT_EQ(got.host, conversion->host);
            EXPECT_EQ(got.importFile, conversion->importFile);
        }
    }
    // The lines that name the digest with records in a converting run, written in every way.
    EXPECT_EQ(found, 15u);
}

// A reader of the line hands each report over as its object ends and keeps none of them, so
// that a line of thousands of reports is never held; a line found not to be the log's may have
// handed over reports before.
TEST(RunLogLineReaderTest, ReportsAreHandedOverOneByOne)
{
    RunLogEntry written = WrittenRun();
    written.reports.resize(3, written.reports.front());
    written.reports[1].path = "b.rtf";
    written.reports[2].path = "c.rtf";
    std::string line = RunLogLine(written);
    line.pop_back();

    RunLogEntry run;
    run.user = "left over";
    run.reports.resize(2);
    std::vector<std::string> paths;
    ASSERT_TRUE(ReadRunLogLine(line, run, [&](RunLogReport& report) { paths.push_back(report.path); }));
    EXPECT_EQ(paths, (std::vector<std::string>{"a.rtf", "b.rtf", "c.rtf"}));
    EXPECT_EQ(run.user, "quality");
    EXPECT_EQ(run.reports.size(), 2u); // not the reader's

    paths.clear();
    const std::string damaged = Replaced(line, R"("path":"c.rtf")", R"("path":c.rtf)");
    EXPECT_FALSE(ReadRunLogLine(damaged, run, [&](RunLogReport& report) { paths.push_back(report.path); }));
    EXPECT_EQ(paths, (std::vector<std::string>{"a.rtf", "b.rtf"}));
}

// The run log as runs write and read it in a report folder: each run's line and its fields,
// the warnings of reports converted before, and a log that cannot be kept never in the way.
#include "batch/BatchRun.h"
#include "batch/BatchSummary.h"
#include "cli/BatchCli.h"
#include "codec/ContentHash.h"
#include "convert/MemorySource.h"
#include "platform/MachineTime.h"
#include "runlog/RunHistory.h"
#include "runlog/RunLogEntry.h"
#include "runlog/RunLogLineWriter.h"
#include "tests/runlog/LoggedRun.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::string kPart = "\\cf1 PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\\par\r\n";
const std::string kReport = kPart + "DIM D1= A B C F1 X\r\nAX MEAS\r\nX 1 2 3 4\r\nY 5 6 7 8\r\n\r\n";
const std::string kDoubtful = kPart + "DIM D1= A B C F1 X\r\nAX MEAS\r\nDF n/a\r\n\r\n";

std::string LogPath(const CScratchFolder& folder)
{
    return folder.File(std::string(kRunLogFileName));
}

RunHistory HistoryOf(const CScratchFolder& folder)
{
    const std::string log = ReadBytesIfAny(LogPath(folder)).value_or("");
    CMemorySource source(log);
    return ReadRunHistory(source);
}

BatchResult RunIn(const CScratchFolder& folder, const std::vector<std::string>& names, bool allowRepeat = false)
{
    BatchRequest request;
    request.reportFolder = folder.Folder();
    request.databaseFolder = "D:\\QUALITY\\DB1\\";
    request.allowRepeat = allowRepeat;
    for (const std::string& name : names)
        request.reportPaths.push_back(folder.File(name));
    return ProcessReports(request);
}

/// The words of the run's warnings of reports converted before.
std::vector<std::string> RepeatWarnings(const BatchResult& result)
{
    std::vector<std::string> lines;
    for (const BatchWarning& warning : result.warnings)
    {
        if (warning.kind == BatchWarning::Kind::ConvertedBefore)
            lines.push_back(BatchWarningLines(warning).front());
    }
    return lines;
}

std::vector<std::string> HistoryNotes(const BatchResult& result)
{
    std::vector<std::string> notes;
    for (const SummaryItem& note : ComposeSummary(result).notes)
    {
        if (note.kind == SummaryItem::Kind::History)
            notes.push_back(note.Words());
    }
    return notes;
}
} // namespace

// One line per run that took the folder's lock, whatever its ending, with the fields of the
// run and of each listed report.
TEST(RunLogFileTest, EachRunAppendsItsLineWithItsFields)
{
    CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), kReport);
    WriteBytes(folder.File("doubt.rtf"), kDoubtful);
    WriteBytes(folder.File("b.pdf"), "%PDF-1.7\n");
    std::atomic<bool> stop{false};

    struct Case
    {
        const char* name;
        std::vector<std::string> reports;
        bool stopped;
        const char* outcome;
        ReadingChoices reading = {};
        const char* readingWords = ""; ///< as the log names the choices
    };
    const Case cases[] = {
        {"normal", {"a.rtf"}, false, "converted"},
        {"with warnings", {"doubt.rtf"}, false, "converted"},
        {"with failures", {"gone.rtf", "b.pdf", "a.rtf"}, false, "converted"},
        {"every report failing", {"gone.rtf", "b.pdf"}, false, "failed"},
        {"read by name",
         {"a.rtf"},
         false,
         "converted",
         {FillChoice::ByName, false, false},
         "fill by-name (settings), decimal comma off (settings), names as printed (settings)"},
        {"read otherwise in every way",
         {"a.rtf"},
         false,
         "converted",
         {FillChoice::ByName, true, true},
         "fill by-name (settings), decimal comma (settings), names decoded (settings)"},
        {"stopped after its first report", {"a.rtf", "doubt.rtf"}, true, "nothing changed"},
    };
    for (const Case& c : cases)
    {
        BatchRequest request;
        request.reportFolder = folder.Folder();
        request.databaseFolder = "D:\\QUALITY\\DB1\\";
        request.naming = NamingChoice::Dimension;
        request.allowRepeat = true;
        request.reading = c.reading;
        request.readingFrom = ChoiceSource::Settings;
        request.stop = &stop;
        for (const std::string& name : c.reports)
            request.reportPaths.push_back(folder.File(name));
        const BatchResult result = ProcessReports(request, [&](std::size_t, std::size_t) { stop = c.stopped; });
        EXPECT_TRUE(result.history.written) << c.name;
        EXPECT_EQ(HistoryNotes(result), std::vector<std::string>{}) << c.name;
    }

    const RunHistory history = HistoryOf(folder);
    EXPECT_EQ(history.unreadableLines, 0u);
    EXPECT_FALSE(history.lastLineCut);
    ASSERT_EQ(history.runs.size(), std::size(cases));
    for (std::size_t i = 0; i < history.runs.size(); ++i)
    {
        const RunLogEntry& run = history.runs[i];
        EXPECT_EQ(run.outcome, cases[i].outcome) << cases[i].name;
        EXPECT_EQ(run.time.size(), 25u) << run.time; // 2026-12-20T14:03:11+01:00
        EXPECT_EQ(run.user, UserName());
        EXPECT_EQ(run.host, HostName());
        EXPECT_EQ(run.program, "rtf2qastor11-batch");
        EXPECT_EQ(run.version, "1.0.1");
        EXPECT_EQ(run.databaseFolder, "D:\\QUALITY\\DB1\\");
        EXPECT_EQ(run.naming, "dimension");
        EXPECT_EQ(run.reading, cases[i].readingWords) << cases[i].name;
        // The stopped run names the reports it reached.
        ASSERT_EQ(run.reports.size(), cases[i].stopped ? 1u : cases[i].reports.size()) << cases[i].name;
        for (std::size_t r = 0; r < run.reports.size(); ++r)
            EXPECT_EQ(run.reports[r].path, folder.File(cases[i].reports[r]));
    }

    // The normal run: the import file it left and its report, each with size and digest.
    const RunLogEntry& normal = history.runs[0];
    EXPECT_EQ(normal.importFile, "QASTOR11.TMP");
    const RunLogReport& a = normal.reports[0];
    EXPECT_EQ(a.size, static_cast<std::int64_t>(kReport.size()));
    EXPECT_EQ(a.hash, HashOf(kReport));
    EXPECT_EQ(a.records, 2);
    EXPECT_EQ(a.modified.size(), 25u) << a.modified;
    EXPECT_EQ(a.problems, std::vector<RunLogCount>{});

    // With warnings: the kinds and their counts.
    EXPECT_EQ(history.runs[1].reports[0].warnings, (std::vector<RunLogCount>{{"unreadable row", 1}}));

    // With failures: each report's problem, and the import file's size and digest are those of
    // the file the run left.
    const RunLogEntry& failures = history.runs[2];
    EXPECT_EQ(failures.reports[0].problems, (std::vector<RunLogCount>{{"not opened", 1}}));
    EXPECT_EQ(failures.reports[0].size, std::nullopt);
    EXPECT_EQ(failures.reports[1].problems, (std::vector<RunLogCount>{{"not a report", 1}}));
    EXPECT_EQ(failures.reports[1].hash, std::nullopt);
    EXPECT_EQ(failures.reports[2].records, 2);
    const std::string import = ReadBytes(folder.File("QASTOR11.TMP"));
    EXPECT_EQ(failures.importSize, static_cast<std::int64_t>(import.size()));
    EXPECT_EQ(failures.importHash, HashOf(import));

    // Runs that left no new import file name none, and their records reached none.
    for (const std::size_t i : {std::size_t{3}, std::size(cases) - 1})
    {
        EXPECT_EQ(history.runs[i].importFile, "") << i;
        EXPECT_EQ(history.runs[i].importHash, std::nullopt) << i;
        EXPECT_EQ(RecordsOfRun(history.runs[i]), 0) << i;
    }
}

// A run of many reports writes its line in pieces: the log holds it whole, on one line, with
// every report's fields.
TEST(RunLogFileTest, TheLineOfARunOfManyReportsComesOutWhole)
{
    CScratchFolder folder;
    constexpr std::size_t kReports = 1000;
    std::vector<std::string> names;
    std::vector<std::string> contents;
    for (std::size_t i = 0; i < kReports; ++i)
    {
        names.push_back("report of the long line " + std::to_string(i) + ".rtf");
        // Every report its own bytes, every third one with a warning.
        contents.push_back(i % 3 == 0 ? kDoubtful + "\r\n" + std::to_string(i) : kReport + std::to_string(i));
        WriteBytes(folder.File(names.back()), contents.back());
    }
    const BatchResult result = RunIn(folder, names);
    EXPECT_TRUE(result.history.written);
    EXPECT_EQ(HistoryNotes(result), std::vector<std::string>{});

    const std::string log = ReadBytes(LogPath(folder));
    EXPECT_GT(log.size(), 2 * CRunLogLineWriter::kPieceBytes);
    // The placing line before the rename, then the run's own line.
    const std::size_t placingEnd = log.find('\n');
    ASSERT_NE(placingEnd, std::string::npos);
    EXPECT_EQ(log.find('\n', placingEnd + 1), log.size() - 1);
    const std::optional<RunLogEntry> run =
        ParseRunLogLine(std::string_view(log).substr(placingEnd + 1, log.size() - placingEnd - 2));
    ASSERT_TRUE(run);
    ASSERT_EQ(run->reports.size(), kReports);
    for (std::size_t i = 0; i < kReports; ++i)
    {
        const RunLogReport& report = run->reports[i];
        ASSERT_EQ(report.path, folder.File(names[i])) << i;
        EXPECT_EQ(report.size, static_cast<std::int64_t>(contents[i].size())) << i;
        EXPECT_EQ(report.hash, HashOf(contents[i])) << i;
        EXPECT_EQ(report.records, i % 3 == 0 ? 1 : 2) << i;
        const std::vector<RunLogCount> warnings =
            i % 3 == 0 ? std::vector<RunLogCount>{{"unreadable row", 1}} : std::vector<RunLogCount>{};
        EXPECT_EQ(report.warnings, warnings) << i;
    }
}

// The digest in the log is that of every byte of the report, also of the bytes behind a byte
// 0x1A that ends the conversion, and of reports larger than the reader's pieces.
TEST(RunLogFileTest, TheLoggedDigestIsThatOfTheReportsBytes)
{
    CScratchFolder folder;
    std::string large = kPart + "DIM D1= A B C F1 X\r\nAX MEAS\r\n";
    while (large.size() < 3 * 1024 * 1024 + 17)
        large += "X 1.25 2 3 4\r\n";
    large += "\r\n";
    const std::string cut = kReport + "\x1a" + "after the end-of-text byte\r\n";
    WriteBytes(folder.File("large.rtf"), large);
    WriteBytes(folder.File("cut.rtf"), cut);
    RunIn(folder, {"large.rtf", "cut.rtf"});
    const RunHistory history = HistoryOf(folder);
    ASSERT_EQ(history.runs.size(), 1u);
    EXPECT_EQ(history.runs[0].reports[0].hash, HashOf(large));
    EXPECT_EQ(history.runs[0].reports[1].hash, HashOf(cut));
}

// A report whose content was converted before gives a warning that names the earlier run; a
// copy with one byte changed does not, nor does any run with --allow-repeat.
TEST(RunLogFileTest, ConvertedBeforeByContentNotByName)
{
    CScratchFolder folder;
    WriteBytes(folder.File("BRACKET-7.rtf"), kReport);
    const BatchResult first = RunIn(folder, {"BRACKET-7.rtf"});
    EXPECT_EQ(RepeatWarnings(first), std::vector<std::string>{});
    const RunLogEntry firstRun = HistoryOf(folder).runs.at(0);
    const std::string earlier = "'" + folder.File("BRACKET-7.rtf") + "', converted " + ShortTime(firstRun.time) +
                                " by " + firstRun.user + " on " + firstRun.host + " into QASTOR11.TMP";

    std::string changed = kReport;
    changed[changed.find("X 1 2")] = 'Z';
    WriteBytes(folder.File("BRACKET-7 (copy).rtf"), kReport);
    WriteBytes(folder.File("BRACKET-7 (changed).rtf"), changed);

    const BatchResult again = RunIn(folder, {"BRACKET-7.rtf"});
    EXPECT_EQ(RepeatWarnings(again),
              std::vector<std::string>{"'" + folder.File("BRACKET-7.rtf") + "' has the same content as " + earlier});
    const BatchResult renamed = RunIn(folder, {"BRACKET-7 (changed).rtf", "BRACKET-7 (copy).rtf"}, true);
    EXPECT_EQ(RepeatWarnings(renamed), std::vector<std::string>{}); // --allow-repeat
    // The latest run that converted the content is named: the one just before, by the copy.
    const RunLogEntry latest = HistoryOf(folder).runs.back();
    const BatchResult copy = RunIn(folder, {"BRACKET-7 (copy).rtf"});
    EXPECT_EQ(RepeatWarnings(copy),
              std::vector<std::string>{"'" + folder.File("BRACKET-7 (copy).rtf") + "' has the same content as '" +
                                       folder.File("BRACKET-7 (copy).rtf") + "', converted " + ShortTime(latest.time) +
                                       " by " + latest.user + " on " + latest.host + " into QASTOR11.TMP"});
    // The warning counts as a warning: --strict ends with status 1, and the log has its kind.
    EXPECT_EQ(HistoryOf(folder).runs.back().reports[0].warnings, (std::vector<RunLogCount>{{"converted before", 1}}));
    std::ostringstream out;
    std::ostringstream err;
    CScratchFolder database;
    WriteBytes(database.File("DB1.DBD"), "");
    EXPECT_EQ(RunBatchCli({"--strict", "--database-folder", database.Path(), folder.File("BRACKET-7.rtf")}, out, err),
              1);
    EXPECT_NE(err.str().find("' has the same content as '"), std::string::npos) << err.str();
    std::ostringstream allowedErr;
    EXPECT_EQ(
        RunBatchCli({"--strict", "--allow-repeat", "--database-folder", database.Path(), folder.File("BRACKET-7.rtf")},
                    out, allowedErr),
        0)
        << allowedErr.str();
}

// Within one run: the second of two files with the same bytes, and the same file listed twice,
// each in its own words. A run that failed brought no records anywhere: its reports count as
// never converted.
TEST(RunLogFileTest, ConvertedEarlierInThisRunAndNotByAFailedRun)
{
    CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), kReport);
    WriteBytes(folder.File("b.rtf"), kReport);
    const BatchResult twice = RunIn(folder, {"a.rtf", "a.rtf", "b.rtf"});
    EXPECT_EQ(RepeatWarnings(twice),
              (std::vector<std::string>{"'" + folder.File("a.rtf") + "' is the same file as '" + folder.File("a.rtf") +
                                            "', listed before in this run, so its records are in the import file "
                                            "more than once",
                                        "'" + folder.File("b.rtf") + "' has the same content as '" +
                                            folder.File("a.rtf") + "', converted earlier in this run"}));

    CScratchFolder other;
    WriteBytes(other.File("a.rtf"), kReport);
    std::atomic<bool> stop{false};
    BatchRequest request;
    request.reportFolder = other.Folder();
    request.reportPaths = {other.File("a.rtf"), other.File("gone.rtf")};
    request.stop = &stop;
    // Stopped after its first report: that report was read and hashed, but the run put nothing
    // in place.
    const BatchResult stopped = ProcessReports(request, [&](std::size_t, std::size_t) { stop = true; });
    EXPECT_FALSE(stopped.importWritten);
    ASSERT_EQ(HistoryOf(other).runs.size(), 1u);
    EXPECT_EQ(HistoryOf(other).runs[0].reports[0].hash, HashOf(kReport));
    EXPECT_EQ(RepeatWarnings(RunIn(other, {"a.rtf"})), std::vector<std::string>{});
}

// A line that a crash cut short is passed over, and the next run says so once: its own line
// ends the cut one, so the run after it finds a whole log.
TEST(RunLogFileTest, ACutLastLineIsPassedOverAndSaidOnce)
{
    CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), kReport);
    RunIn(folder, {"a.rtf"});
    const std::string whole = ReadBytes(LogPath(folder));
    // The run's own line, the last, cut in its middle.
    const std::string last = whole.substr(whole.rfind('\n', whole.size() - 2) + 1);
    WriteBytes(LogPath(folder), whole + last.substr(0, last.size() / 2));

    const BatchResult next = RunIn(folder, {"a.rtf"});
    EXPECT_EQ(HistoryNotes(next),
              std::vector<std::string>{"the last line of the history '" + LogPath(folder) +
                                       "' was cut short by a run that ended while writing it; it is passed over"});
    EXPECT_EQ(RepeatWarnings(next).size(), 1u); // the whole line before it still counts
    const RunHistory history = HistoryOf(folder);
    EXPECT_EQ(history.runs.size(), 2u);
    EXPECT_EQ(history.unreadableLines, 1u);
    EXPECT_FALSE(history.lastLineCut);
    EXPECT_EQ(HistoryNotes(RunIn(folder, {"a.rtf"}, true)), std::vector<std::string>{});
}

// Damage is passed over wherever it stands: the run's own line goes in, a report that a whole
// line names still counts, and the run that finds the damage after the last run's line says which
// line it is, once. Only a first line with text that is no line of ours makes the log another
// program's file, left as it is.
TEST(RunLogFileTest, ADamagedLineAnywhereIsPassedOverAndSaidOnce)
{
    using namespace std::string_literals;
    struct Case
    {
        std::string what;
        std::string log;  ///< what the run finds, "L" standing for the line of a run that converted a.rtf
        std::string note; ///< what it says, "@" standing for the log's path
        bool foreign = false;
    };
    const std::string at = "the history '@'";
    const Case cases[] = {
        {"NUL bytes as the first line", std::string(4096, '\0') + "\nL", ""},
        {"NUL bytes as the first line, then nothing", std::string(4096, '\0') + "\n",
         at + " ends in a damaged line; it is passed over"},
        {"NUL bytes in the middle", "L\0\0\0\nL", ""},
        {"NUL bytes after the last run's line", "L"s + std::string(300, '\0') + "\n",
         at + " ends in a damaged line; it is passed over"},
        {"blanks before the first key", "{ \"time\" :\"2026-12-20T14:03:00+01:00\"}\r\nL", ""},
        {"a short line of another kind", "L{\"time\":\"2026-12-20T14:03:00+01:00\",\"placed\":\"QASTOR11.TMP\"}\n", ""},
        {"lines cut, not JSON and of NUL bytes", "L{\"time\":\"2026\n\n{\"time\":\"2026\"}x\n\0\0\n"s,
         at + " ends in 3 damaged lines; they are passed over"},
        {"NUL bytes in a cut first line of ours", "{\"ti\0\0\0\nL"s, ""},
        {"NUL lines, then another program's text", "\0\0\n\n\0\ntime,user\nL"s,
         at + " could not be written: it is another program's file (line 4, its first line with text, is no line "
              "of this program's), and it is left as it is",
         true},
    };
    // A run that looks for no content (--allow-repeat) reads the log's ends alone, and says the
    // same of them.
    for (const bool allowRepeat : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what + (allowRepeat ? ", allowing repeats" : ""));
            CScratchFolder folder;
            WriteBytes(folder.File("a.rtf"), kReport);
            RunIn(folder, {"a.rtf"});
            const std::string line = ReadBytes(LogPath(folder));
            std::string log = c.log;
            for (std::size_t l = log.find('L'); l != std::string::npos; l = log.find('L', l + line.size()))
                log.replace(l, 1, line);
            WriteBytes(LogPath(folder), log);
            std::string note = c.note;
            if (const std::size_t path = note.find('@'); path != std::string::npos)
                note.replace(path, 1, LogPath(folder));
            const std::size_t runs = HistoryOf(folder).runs.size();

            const BatchResult next = RunIn(folder, {"a.rtf"}, allowRepeat);
            EXPECT_EQ(HistoryNotes(next), note.empty() ? std::vector<std::string>{} : std::vector<std::string>{note});
            EXPECT_EQ(RepeatWarnings(next).size(), c.foreign || runs == 0 || allowRepeat ? 0u : 1u);
            if (c.foreign)
            {
                EXPECT_EQ(ReadBytes(LogPath(folder)), log);
                continue;
            }
            const BatchResult after = RunIn(folder, {"a.rtf"});
            EXPECT_EQ(HistoryNotes(after), std::vector<std::string>{});
            EXPECT_EQ(RepeatWarnings(after).size(), 1u);
            EXPECT_EQ(HistoryOf(folder).runs.size(), runs + 2);
        }
}

// Ten years of daily runs: the content converted in the log's middle is found, and the latest
// conversion of it named.
TEST(RunLogFileTest, ALogOfFiftyThousandRuns)
{
    CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), kReport);
    const ContentHash wanted = HashOf(kReport);
    std::string log;
    for (int i = 0; i < 50000; ++i)
    {
        RunLogEntry entry;
        entry.time = "2020-01-01T08:00:00+01:00";
        entry.user = i == 25000 ? "quality" : "nightly";
        entry.host = "CMM-2";
        entry.outcome = "converted";
        entry.importFile = "QASTOR11.TMP";
        RunLogReport& report = entry.reports.emplace_back();
        report.path = "PART-" + std::to_string(i) + ".rtf";
        report.hash = i == 25000 ? wanted : ContentHash{static_cast<std::uint64_t>(i), 7};
        report.records = 12;
        log += RunLogLine(entry);
    }
    WriteBytes(LogPath(folder), log);
    EXPECT_EQ(RepeatWarnings(RunIn(folder, {"a.rtf"})),
              std::vector<std::string>{"'" + folder.File("a.rtf") +
                                       "' has the same content as 'PART-25000.rtf', converted 2020-01-01 08:00 by "
                                       "quality on CMM-2 into QASTOR11.TMP"});
    EXPECT_EQ(HistoryOf(folder).runs.size(), 50001u);
}

// A log that cannot be kept does not stop the run: the import file is in place, and the run
// says why the history was not written. What stands at the log's name is left as it was.
TEST(RunLogFileTest, ALogThatCannotBeKeptIsNeverInTheWay)
{
    CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), kReport);
    const std::string log = LogPath(folder);
    const std::string notWritten = "the history '" + log + "' could not be written: ";

    WriteBytes(log, "time,user,reports\n2026-12-20,quality,3\n"); // another program's
    BatchResult result = RunIn(folder, {"a.rtf"});
    EXPECT_TRUE(result.importWritten);
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(HistoryNotes(result),
              std::vector<std::string>{notWritten + "it is another program's file (line 1, its first line with text, "
                                                    "is no line of this program's), and it is left as it is"});
    EXPECT_EQ(ReadBytes(log), "time,user,reports\n2026-12-20,quality,3\n");
    std::filesystem::remove(log);

    std::filesystem::create_directory(log);
    result = RunIn(folder, {"a.rtf"}, true);
    EXPECT_TRUE(result.importWritten);
    EXPECT_EQ(HistoryNotes(result),
              std::vector<std::string>{notWritten + "it is not a regular file, and it is left as it is"});
    EXPECT_TRUE(std::filesystem::is_directory(log));
    std::filesystem::remove(log);

#if !defined(_WIN32)
    // A link, even to a file that could be written, is no log of ours.
    WriteBytes(folder.File("elsewhere"), "");
    std::filesystem::create_symlink(folder.File("elsewhere"), log);
    result = RunIn(folder, {"a.rtf"}, true);
    EXPECT_TRUE(result.importWritten);
    EXPECT_EQ(HistoryNotes(result),
              std::vector<std::string>{notWritten + "it is not a regular file, and it is left as it is"});
    EXPECT_EQ(ReadBytes(folder.File("elsewhere")), "");
    // A full disk.
    std::filesystem::remove(log);
    if (std::filesystem::exists("/dev/full"))
    {
        // Not followed either: a device is never written to.
        std::filesystem::create_symlink("/dev/full", log);
        result = RunIn(folder, {"a.rtf"}, true);
        EXPECT_TRUE(result.importWritten);
        EXPECT_EQ(HistoryNotes(result).size(), 1u);
    }
#endif
}

// --history prints a folder's runs newest first; --json the log's own lines as they stand.
TEST(RunLogFileTest, HistoryOfAFolderOnTheCommandLine)
{
    CScratchFolder folder;
    RunLogEntry older = LoggedRun("2026-12-20T14:03:11+01:00", "converted");
    older.reports.resize(2);
    older.reports[0].records = 40;
    older.reports[1].records = 1;
    RunLogEntry newer = older;
    newer.time = "2026-12-21T08:00:00+01:00";
    newer.outcome = "failed";
    newer.reports.resize(1);
    newer.reports[0].records = 0;
    const std::string olderLine = RunLogLine(older);
    const std::string newerLine = RunLogLine(newer);
    WriteBytes(LogPath(folder), olderLine + "not a line of ours\n" + newerLine + "{\"time\":\"2026-12-22");

    const auto cli = [](const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunBatchCli(args, out, err);
        return std::vector<std::string>{std::to_string(status), out.str(), err.str()};
    };
    const std::string notes = "rtf2qastor11-batch: note: 1 line of '" + LogPath(folder) +
                              "' could not be read and is not shown\n"
                              "rtf2qastor11-batch: note: the last line of '" +
                              LogPath(folder) +
                              "' was cut short (a run that ended while writing it) and is not shown\n";
    EXPECT_EQ(cli({"--history", folder.Path()}),
              (std::vector<std::string>{"0",
                                        "2026-12-21 08:00  quality on CMM-2  1 report  0 records  failed\n"
                                        "2026-12-20 14:03  quality on CMM-2  2 reports  41 records  converted\n",
                                        notes}));
    EXPECT_EQ(cli({"--json", "--history", folder.Folder()}),
              (std::vector<std::string>{"0", newerLine + olderLine, notes}));

    CScratchFolder empty;
    EXPECT_EQ(
        cli({"--history", empty.Path()}),
        (std::vector<std::string>{"0", "", "rtf2qastor11-batch: no run is on record in '" + LogPath(empty) + "'\n"}));
    EXPECT_EQ(cli({"--json", folder.File("a.rtf")})[0], "2");
    EXPECT_EQ(cli({"--history", folder.Path(), empty.Path()})[0], "2");
}

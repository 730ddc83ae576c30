#include "runlog/RunLogIndex.h"

#include "convert/MemorySource.h"
#include "convert/StringSink.h"
#include "platform/Files.h"
#include "runlog/RunLogEntry.h"
#include "runlog/RunLogLineWriter.h"
#include "runlog/RunLogLookup.h"
#include "tests/runlog/LoggedRun.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace
{
ContentHash Report(int n)
{
    return HashOf("report " + std::to_string(n));
}

/// A run's line converting the reports `first` to `first + count - 1` (each with records),
/// and one more that was read only in part.
std::string RunLine(const std::string& time, const std::string& outcome, int first, int count,
                    const std::string& pathPrefix = "r")
{
    RunLogEntry entry = LoggedRun(time, outcome);
    entry.importFile = "QASTOR11.TMP";
    for (int n = first; n < first + count; ++n)
    {
        RunLogReport& report = entry.reports.emplace_back();
        report.path = pathPrefix + std::to_string(n) + ".rtf";
        report.hash = Report(n);
        report.records = 3;
    }
    RunLogReport& partly = entry.reports.emplace_back();
    partly.path = "partly.rtf";
    partly.hash = Report(first + 900);
    partly.records = 0;
    return RunLogLine(entry);
}

/// The line a run writes before its file takes the import file's name.
std::string PlacingLine(const std::string& time, int first, int count)
{
    RunLogEntry run = LoggedRun(time, "converted");
    run.importFile = "QASTOR11.TMP";
    std::string line;
    CStringSink sink(line);
    CRunLogLineWriter writer(sink);
    writer.BeginPlacing(run, {});
    for (int n = first; n < first + count; ++n)
        writer.Report({"p" + std::to_string(n) + ".rtf", 10, "", Report(n), 3, {}, {}});
    writer.End();
    return line;
}

std::vector<ContentHash> Wanted()
{
    std::vector<ContentHash> wanted;
    for (int n = 0; n < 40; ++n)
        wanted.push_back(Report(n));
    wanted.push_back(Report(900));
    std::sort(wanted.begin(), wanted.end());
    return wanted;
}

/// What the look through the whole log finds.
RunLogLookup FullScan(const std::string& log)
{
    CMemorySource source(log);
    return LookUpEarlierConversions(source, Wanted());
}

void ExpectSame(const RunLogLookup& indexed, const RunLogLookup& full)
{
    ASSERT_EQ(indexed.earlier.size(), full.earlier.size());
    for (const auto& [hash, conversion] : full.earlier)
    {
        ASSERT_EQ(indexed.earlier.count(hash), 1u) << hash.Hex();
        const EarlierConversion& found = indexed.earlier.at(hash);
        EXPECT_EQ(found.reportPath, conversion.reportPath);
        EXPECT_EQ(found.time, conversion.time);
        EXPECT_EQ(found.importFile, conversion.importFile);
    }
}

/// The lookup through the index of the log at `path`, none when the index is not trusted.
std::optional<RunLogLookup> Indexed(const std::string& path)
{
    CSystemFile log;
    EXPECT_FALSE(log.OpenForReading(path));
    // In no order of theirs, as a run lists its reports.
    std::vector<ContentHash> wanted = Wanted();
    std::reverse(wanted.begin(), wanted.end());
    return LookUpThroughRunLogIndex(log, log.Facts(), RunLogIndexPathOf(path), wanted);
}

/// The same with the lines past the index read first (as a run's upkeep reads them), from the
/// log as it was when `tailOf` was read (none: as it is now).
std::optional<RunLogLookup> IndexedWithTail(const std::string& path, const std::optional<std::string>& tailOf = {})
{
    CSystemFile log;
    EXPECT_FALSE(log.OpenForReading(path));
    std::optional<RunLogTailEntries> tail;
    if (tailOf)
    {
        const std::string now = ReadBytes(path);
        WriteBytes(path, *tailOf);
        CSystemFile then;
        EXPECT_FALSE(then.OpenForReading(path));
        tail = RunLogIndexTail(then, then.Facts(), RunLogIndexPathOf(path));
        WriteBytes(path, now);
    }
    else
        tail = RunLogIndexTail(log, log.Facts(), RunLogIndexPathOf(path));
    if (!tail)
        return std::nullopt;
    return LookUpThroughRunLogIndex(log, log.Facts(), RunLogIndexPathOf(path), Wanted(), &*tail);
}

/// Extends the index of the log at `path` as far as it goes in pieces of `entries` digests.
void Extend(const std::string& path, std::size_t entries)
{
    CSystemFile log;
    ASSERT_FALSE(log.OpenForReading(path));
    const FileFacts facts = log.Facts();
    for (int piece = 0; piece < 40 && ExtendRunLogIndex(log, facts, RunLogIndexPathOf(path), 0, entries); ++piece)
    {}
}
} // namespace

// The index finds what the look through the whole log finds, on logs with repeats, lines of
// other kinds, placing lines, a cut last line and a tail past the index, whatever the pieces it
// was made in.
TEST(RunLogIndexTest, FindsWhatTheWholeLogGives)
{
    const std::string t1 = "2026-12-19T08:00:00+01:00";
    const std::string t2 = "2026-12-20T08:00:00+01:00";
    const std::string t3 = "2026-12-21T08:00:00+01:00";
    struct Case
    {
        const char* name;
        std::string indexed; // the log when the index is made
        std::string later;   // appended afterwards
    };
    const std::vector<Case> cases = {
        {"repeats, the latest counts", RunLine(t1, "converted", 0, 10) + RunLine(t2, "converted", 5, 10, "again"),
         RunLine(t3, "converted", 8, 2, "third")},
        {"a repeat within one line, its last report counts",
         RunLine(t1, "converted", 0, 3) + RunLine(t2, "converted", 2, 1, "x").insert(0, "") +
             [&] {
                 RunLogEntry entry = LoggedRun(t3, "converted");
                 entry.importFile = "QASTOR11.TMP";
                 for (const char* path : {"first.rtf", "second.rtf"})
                 {
                     RunLogReport& report = entry.reports.emplace_back();
                     report.path = path;
                     report.hash = Report(1);
                     report.records = 1;
                 }
                 return RunLogLine(entry);
             }(),
         ""},
        {"runs that converted nothing", RunLine(t1, "failed", 0, 5) + RunLine(t2, "nothing changed", 5, 5),
         RunLine(t3, "failed", 10, 5)},
        {"damaged lines",
         RunLine(t1, "converted", 0, 5) + "not a line of ours\n" + std::string(40, '\0') + "\n" +
             RunLine(t2, "converted", 5, 5).substr(0, 50) + "\n{\"time\":1}\n\r\n",
         "garbage\n" + RunLine(t3, "converted", 20, 5)},
        {"placing lines", PlacingLine(t1, 0, 5) + RunLine(t1, "converted", 0, 5) + PlacingLine(t2, 10, 5),
         PlacingLine(t3, 20, 5)},
        {"a cut last line", RunLine(t1, "converted", 0, 5) + RunLine(t2, "converted", 5, 5).substr(0, 70),
         "\n" + RunLine(t3, "converted", 10, 5) + RunLine(t3, "converted", 30, 5).substr(0, 90)},
        {"many runs, their pieces merged",
         [&] {
             std::string log;
             for (int run = 0; run < 30; ++run)
                 log += RunLine(run % 2 == 0 ? t1 : t2, "converted", run, 3, "run" + std::to_string(run) + "-");
             return log;
         }(),
         RunLine(t3, "converted", 35, 3)},
        {"line ends of CR LF",
         [&] {
             std::string log = RunLine(t1, "converted", 0, 5) + RunLine(t2, "converted", 4, 5);
             for (std::size_t at = log.find('\n'); at != std::string::npos; at = log.find('\n', at + 2))
                 log.insert(at, "\r");
             return log;
         }(),
         RunLine(t3, "converted", 6, 1)},
        {"lines longer than a piece read", RunLine(t1, "converted", 0, 3, std::string(500000, 'a')),
         RunLine(t2, "converted", 2, 3, std::string(700000, 'b')) + RunLine(t3, "converted", 9, 1)},
    };
    for (const Case& test : cases)
    {
        for (const std::size_t entries : {std::size_t{1}, std::size_t{3}, std::size_t{1000}})
        {
            SCOPED_TRACE(std::string(test.name) + ", pieces of " + std::to_string(entries));
            const CScratchFolder folder;
            const std::string path = folder.File(std::string(kRunLogFileName));
            WriteBytes(path, test.indexed);
            Extend(path, entries);
            WriteBytes(path, test.indexed + test.later);
            const std::optional<RunLogLookup> indexed = Indexed(path);
            const RunLogLookup full = FullScan(test.indexed + test.later);
            if (!Exists(RunLogIndexPathOf(path)))
            {
                EXPECT_FALSE(indexed); // a log that converted nothing has nothing to index
                continue;
            }
            ASSERT_TRUE(indexed);
            ExpectSame(*indexed, full);
            EXPECT_EQ(indexed->lastLineCut, full.lastLineCut);
            // With the lines past the index read beforehand: the same; read from the log before
            // the later lines, they are not taken for those of the log as it is now.
            const std::optional<RunLogLookup> withTail = IndexedWithTail(path);
            ASSERT_TRUE(withTail);
            ExpectSame(*withTail, full);
            if (!test.later.empty())
            {
                const std::optional<RunLogLookup> staleTail = IndexedWithTail(path, test.indexed);
                ASSERT_TRUE(staleTail);
                ExpectSame(*staleTail, full);
            }
            // Extended over the later lines too, it still finds the same.
            Extend(path, entries);
            const std::optional<RunLogLookup> again = Indexed(path);
            ASSERT_TRUE(again);
            ExpectSame(*again, full);
        }
    }
}

// Once the pieces not merged yet at the index's end are kRunLogIndexMostSegments with the new
// one, they are merged into one in their place; what was merged before stays as it was written.
// Cut back to where a merge begins (a kill before the merged piece is written in), the index is
// one of the log's start, and cut anywhere in the merged piece it is not trusted; at every step
// the lookup finds what the whole log gives.
TEST(RunLogIndexTest, MergesOnlyThePiecesAtItsEnd)
{
    const CScratchFolder folder;
    const std::string path = folder.File(std::string(kRunLogFileName));
    const std::string indexPath = RunLogIndexPathOf(path);
    std::string log;
    for (int line = 0; line < 2 * static_cast<int>(kRunLogIndexMostSegments) + 3; ++line)
        log += RunLine("2026-12-19T08:00:00+01:00", "converted", line % 20, 1, "l" + std::to_string(line) + "-");
    WriteBytes(path, log);
    const RunLogLookup full = FullScan(log);
    CSystemFile file;
    ASSERT_FALSE(file.OpenForReading(path));
    const FileFacts facts = file.Facts();
    std::string firstMerged;
    std::string beforeSecond;
    for (std::size_t piece = 1; ExtendRunLogIndex(file, facts, indexPath, 0, 1); ++piece)
    {
        SCOPED_TRACE("piece " + std::to_string(piece));
        const std::string index = ReadBytes(indexPath);
        const std::optional<RunLogLookup> indexed = Indexed(path);
        ASSERT_TRUE(indexed);
        ExpectSame(*indexed, full);
        if (piece == kRunLogIndexMostSegments)
            firstMerged = index;
        if (piece == 2 * kRunLogIndexMostSegments - 1)
            beforeSecond = index;
        if (piece == 2 * kRunLogIndexMostSegments)
        {
            // The first merge's piece stands before the second's, byte for byte, and the pieces
            // after it are gone.
            ASSERT_FALSE(firstMerged.empty());
            EXPECT_EQ(index.substr(0, firstMerged.size()), firstMerged);
            EXPECT_LT(index.size(), beforeSecond.size());
            WriteBytes(indexPath, firstMerged);
            const std::optional<RunLogLookup> cut = Indexed(path);
            ASSERT_TRUE(cut);
            ExpectSame(*cut, full);
            // Killed while the merged piece is written in: not trusted, or the same.
            for (std::size_t end = firstMerged.size() + 1; end < index.size(); ++end)
            {
                WriteBytes(indexPath, index.substr(0, end));
                if (const std::optional<RunLogLookup> torn = Indexed(path))
                    ExpectSame(*torn, full);
            }
            WriteBytes(indexPath, index);
        }
    }
    EXPECT_FALSE(Exists(folder.File(std::string(kRunLogIndexNewFileName))));
}

// An index that does not belong to the log as it stands now is not trusted: the lookup falls
// back to the whole log rather than miss a conversion.
TEST(RunLogIndexTest, AnIndexInDoubtIsNotTrusted)
{
    const std::string t1 = "2026-12-19T08:00:00+01:00";
    const std::string log = RunLine(t1, "converted", 0, 10) + RunLine(t1, "converted", 10, 10);
    struct Case
    {
        const char* name;
        void (*change)(const CScratchFolder& folder, const std::string& path, const std::string& log);
    };
    const std::vector<Case> cases = {
        {"the log replaced by another of the same bytes",
         [](const CScratchFolder& folder, const std::string& path, const std::string& text) {
             WriteBytes(folder.File("other"), text);
             ASSERT_FALSE(RenameOver(folder.File("other"), path));
         }},
        {"an index from another folder's log",
         [](const CScratchFolder&, const std::string& path, const std::string& text) {
             const CScratchFolder other;
             const std::string otherLog = other.File(std::string(kRunLogFileName));
             WriteBytes(otherLog, text);
             Extend(otherLog, 1000);
             WriteBytes(RunLogIndexPathOf(path), ReadBytes(RunLogIndexPathOf(otherLog)));
         }},
        {"a log cut back and written again",
         [](const CScratchFolder&, const std::string& path, const std::string& text) {
             WriteBytes(path, text.substr(0, text.find('\n') + 1) +
                                  RunLine("2026-12-20T08:00:00+01:00", "converted", 30, 10));
         }},
        {"a line the index names changed",
         [](const CScratchFolder&, const std::string& path, const std::string& text) {
             std::string changed = text;
             changed.replace(changed.find("r3.rtf"), 6, "r3.RTF");
             changed.replace(changed.find(Report(4).Hex()), 32, std::string(32, '0'));
             WriteBytes(path, changed);
         }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const CScratchFolder folder;
        const std::string path = folder.File(std::string(kRunLogFileName));
        WriteBytes(path, log);
        Extend(path, 5);
        ASSERT_TRUE(Indexed(path));
        test.change(folder, path, log);
        EXPECT_FALSE(Indexed(path));
    }

    // Every cut and every changed byte of the index (in pieces, and merged): not trusted, or
    // finding the same as the whole log.
    const CScratchFolder folder;
    const std::string path = folder.File(std::string(kRunLogFileName));
    WriteBytes(path, log);
    Extend(path, 7);
    const std::string index = ReadBytes(RunLogIndexPathOf(path));
    const RunLogLookup full = FullScan(log);
    ASSERT_EQ(full.earlier.size(), 20u);
    for (std::size_t at = 0; at < index.size(); ++at)
    {
        SCOPED_TRACE("byte " + std::to_string(at));
        // Cut where a piece ends, it is an index of the log's start.
        WriteBytes(RunLogIndexPathOf(path), index.substr(0, at));
        if (const std::optional<RunLogLookup> indexed = Indexed(path))
            ExpectSame(*indexed, full);
        std::string damaged = index;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
        WriteBytes(RunLogIndexPathOf(path), damaged);
        if (const std::optional<RunLogLookup> indexed = Indexed(path))
            ExpectSame(*indexed, full);
    }
}

#include "runlog/RunLogLineWriter.h"
#include "convert/ByteSink.h"
#include "runlog/RunLogEntry.h"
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

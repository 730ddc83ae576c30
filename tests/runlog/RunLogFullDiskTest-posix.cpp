// The run log of a run of many reports on a disk that fills while its line is written in
// pieces: a file-size limit turns the write of a piece into an EFBIG error.
#include "batch/BatchRun.h"
#include "batch/BatchSummary.h"
#include "convert/MemorySource.h"
#include "runlog/RunHistory.h"
#include "runlog/RunLogEntry.h"
#include "runlog/RunLogLineWriter.h"
#include "tests/support/CliRunner.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const std::string kReport = "\\cf1 PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\\par\r\n"
                            "DIM D1= A B C F1 X\r\nAX MEAS\r\nX 1 2 3 4\r\nY 5 6 7 8\r\n\r\n";

RunHistory HistoryOf(const std::string& log)
{
    CMemorySource source(log);
    return ReadRunHistory(source);
}
} // namespace

// The first piece is written, the next one fails: the run's outcome is what it would be
// without the log, and its note gives the reason. The piece stays as a line cut short, which
// the next run passes over and tells of once.
TEST(RunLogFullDiskTest, AFailedPieceLeavesTheRunAsItIsAndSaysWhy)
{
    CScratchFolder folder;
    std::vector<std::string> reports;
    for (int i = 0; i < 600; ++i)
    {
        reports.push_back(folder.File("report " + std::to_string(i) + ".rtf"));
        WriteBytes(reports.back(), kReport + std::to_string(i));
    }
    BatchRequest request;
    request.reportFolder = folder.Folder();
    request.reportPaths = reports;
    request.allowRepeat = true;
    // Two runs before, so that the log is larger than the import file, which the limit must
    // let through.
    ProcessReports(request);
    ProcessReports(request);
    const std::string logPath = folder.File(std::string(kRunLogFileName));
    const std::string before = ReadBytes(logPath);
    const std::string import = ReadBytes(folder.File("QASTOR11.TMP"));
    ASSERT_EQ(HistoryOf(before).runs.size(), 2u);
    ASSERT_GT(before.size() / 2, CRunLogLineWriter::kPieceBytes); // a line of several pieces
    ASSERT_LT(import.size(), before.size());

    CScratchFolder scratch;
    CliRunOptions options;
    options.fileSizeLimit = static_cast<long>(before.size() + CRunLogLineWriter::kPieceBytes);
    std::vector<std::string> args{"--allow-repeat", "--report-folder", folder.Folder()};
    args.insert(args.end(), reports.begin(), reports.end());
    const CliRunResult run = RunCli(RTF_BATCH_EXE, args, scratch.Path(), options);
    ASSERT_TRUE(run.bStarted) << run.startProblem;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("note: the history '" + logPath + "' could not be written: " + std::strerror(EFBIG) + "\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP")), import);
    EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP.previous")), import);

    // The log holds what it held and the first piece of the new line.
    const std::string after = ReadBytes(logPath);
    ASSERT_EQ(after.size(), before.size() + CRunLogLineWriter::kPieceBytes);
    EXPECT_EQ(after.substr(0, before.size()), before);
    const RunHistory cut = HistoryOf(after);
    EXPECT_EQ(cut.runs.size(), 2u);
    EXPECT_TRUE(cut.lastLineCut);

    const BatchResult next = ProcessReports(request);
    EXPECT_TRUE(next.history.written);
    std::vector<std::string> notes;
    for (const SummaryItem& note : ComposeSummary(next).notes)
        notes.push_back(note.Words());
    EXPECT_EQ(notes,
              std::vector<std::string>{"the last line of the history '" + logPath +
                                       "' was cut short by a run that ended while writing it; it is passed over"});
    const RunHistory history = HistoryOf(ReadBytes(logPath));
    EXPECT_EQ(history.runs.size(), 3u);
    EXPECT_EQ(history.unreadableLines, 1u);
    EXPECT_FALSE(history.lastLineCut);
}

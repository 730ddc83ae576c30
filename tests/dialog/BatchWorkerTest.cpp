// The run on its worker thread: it runs once per Start, says when it has finished, hands the
// message over, refuses a second start while one is going, and survives a throwing run.
#include "dialog/BatchWorker.h"

#include "dialog/RunMessage.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Gate.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <stdexcept>

namespace
{
TEST(BatchWorker, RunsOnceAndHandsOverTheMessage)
{
    CBatchWorker worker;
    CGate release;
    CGate finished;
    std::vector<std::size_t> progress;
    BatchRequest request;
    request.reportPaths = {"a.rtf", "b.rtf"};
    ASSERT_TRUE(worker.Start(
        request,
        [&](const BatchRequest& seen, const BatchProgress& report) {
            release.Wait();
            BatchResult result;
            result.importPath = "QASTOR11.TMP";
            result.importWritten = true;
            for (const std::string& path : seen.reportPaths)
            {
                result.reports.push_back({path, true, 1, {}, false});
                report(result.reports.size(), seen.reportPaths.size());
            }
            result.reportsListed = result.reportsConverted = seen.reportPaths.size();
            result.dim2Records = 2;
            return result;
        },
        [&](std::size_t done, std::size_t) { progress.push_back(done); }, [&] { finished.Open(); }));
    EXPECT_TRUE(worker.IsRunning());
    EXPECT_FALSE(worker.Start(request, DefaultBatchRunner(), {}, {})); // one run at a time

    release.Open();
    finished.Wait();
    const DialogMessage message = worker.Finish();
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(message.text, "Process Complete!\n2 reports converted into QASTOR11.TMP (2 records)");
    EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2}));
}

TEST(BatchWorker, ThrowingRunGivesAWarning)
{
    CBatchWorker worker;
    CGate finished;
    worker.Start(
        {}, [](const BatchRequest&, const BatchProgress&) -> BatchResult { throw std::runtime_error("disk gone"); }, {},
        [&] { finished.Open(); });
    finished.Wait();
    const DialogMessage message = worker.Finish();
    EXPECT_EQ(message.icon, MessageIcon::Warning);
    EXPECT_EQ(message.text, "The run stopped: disk gone");
    // The worker can run again afterwards.
    EXPECT_TRUE(worker.Start({}, [](const BatchRequest&, const BatchProgress&) { return BatchResult{}; }, {}, {}));
    worker.Finish();
}

// Cancel reaches the real run through the request's stop flag: the run ends early, the old
// import file stays as it was (and no temporary file stays), and the message says so.
TEST(BatchWorker, CancelLeavesTheOldImportFileAsItWas)
{
    const CScratchFolder folder;
    WriteBytes(folder.File("QASTOR11.TMP"), "old");
    BatchRequest request;
    for (int i = 0; i < 3; ++i)
    {
        request.reportPaths.push_back(folder.File(std::to_string(i) + ".rtf"));
        WriteBytes(request.reportPaths.back(), ReadBytes(RTF_TEST_DATA_DIR "/convert/bracket7.rtf"));
    }
    request.reportFolder = folder.Path();

    CBatchWorker worker;
    CGate finished;
    // Cancel is pressed once the first report is done.
    worker.Start(
        request, DefaultBatchRunner(),
        [&](std::size_t done, std::size_t) {
            if (done == 1)
                worker.Cancel();
        },
        [&] { finished.Open(); });
    finished.Wait();
    EXPECT_TRUE(worker.CancelRequested());
    const DialogMessage message = worker.Finish();
    EXPECT_EQ(message.text,
              "Process Cancelled.\nCancelled after 1 of 3 reports had been converted\nNothing was changed; "
              "QASTOR11.TMP is as it was");
    // The three reports, the old import file and the run log with the run's line, nothing else.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()),
              5);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.File("RTF2Qastor11-runs.jsonl")));
    EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP")), "old");
}

// A worker destroyed with its run going cancels it and waits, rather than leaving a thread
// that writes into freed memory.
TEST(BatchWorker, DestructionWaitsForTheRun)
{
    bool ended = false;
    {
        CBatchWorker worker;
        worker.Start({},
                     [&](const BatchRequest&, const BatchProgress&) {
                         ended = true;
                         return BatchResult{};
                     },
                     {}, {});
    }
    EXPECT_TRUE(ended);
}
} // namespace

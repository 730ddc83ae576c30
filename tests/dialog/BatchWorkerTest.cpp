// The run on its worker thread: it runs once per Start, says when it has finished, hands the
// message over, refuses a second start while one is going, and survives a throwing run. A run
// that asks waits for the answer, which a stop gives as Cancel.
#include "dialog/BatchWorker.h"

#include "dialog/RunMessage.h"
#include "tests/batch/ReportResults.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FolderNames.h"
#include "tests/support/Gate.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace
{
/// A report that converts without a doubt.
constexpr std::string_view kCleanReport =
    "PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D1= A B C F1 X\r\nAX MEAS\r\nX 1 2 3 4\r\n\r\n";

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
            for (const std::string_view path : seen.reportPaths)
            {
                AddReport(result, path, true, 1, {}, false);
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
        WriteBytes(std::string(request.reportPaths.back()), ReadBytes(RTF_TEST_DATA_DIR "/convert/bracket7.rtf"));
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
// The run's decide waits on the worker's thread until the dialog answers: the findings are up
// as words meanwhile, the answer is the run's decision, and a second answer changes nothing.
// A stop while the question waits answers Cancel for the user; one that came before the
// question keeps it from being asked at all.
TEST(BatchWorker, TheQuestionWaitsForItsAnswerOrTheStop)
{
    enum class Answered
    {
        ByTheUser,
        ByAStop,
        StoppedBefore,
    };
    struct Case
    {
        const char* name;
        Answered by;
        RunDecision answer;
        RunDecision decided;
    };
    for (const Case& c :
         {Case{"replace", Answered::ByTheUser, RunDecision::Replace, RunDecision::Replace},
          Case{"append", Answered::ByTheUser, RunDecision::Append, RunDecision::Append},
          Case{"cancel", Answered::ByTheUser, RunDecision::Cancel, RunDecision::Cancel},
          Case{"a stop while asking", Answered::ByAStop, RunDecision::Replace, RunDecision::Cancel},
          Case{"a stop before asking", Answered::StoppedBefore, RunDecision::Replace, RunDecision::Cancel}})
    {
        SCOPED_TRACE(c.name);
        CBatchWorker worker;
        CGate asked;
        CGate finished;
        CGate stoppedBefore;
        std::optional<RunDecision> decided;
        BatchRequest request;
        request.reportPaths = {"a.rtf"};
        ASSERT_TRUE(worker.Start(
            request,
            [&](const BatchRequest& seen, const BatchProgress&) {
                if (c.by == Answered::StoppedBefore)
                    stoppedBefore.Wait();
                BatchResult findings;
                AddReport(findings, "a.rtf", true, 3, {}, false);
                findings.reportsListed = findings.reportsConverted = 1;
                findings.recordsConverted = 3;
                findings.waiting.present = true;
                decided = seen.decide(findings);
                return BatchResult{};
            },
            {}, [&] { finished.Open(); }, [&] { asked.Open(); }));
        if (c.by == Answered::StoppedBefore)
        {
            worker.Cancel();
            stoppedBefore.Open();
            finished.Wait();
            EXPECT_FALSE(worker.Question().has_value());
        }
        else
        {
            asked.Wait();
            const std::optional<RunFindings> question = worker.Question();
            ASSERT_TRUE(question.has_value());
            EXPECT_EQ(question->headline, "1 report converted (3 records)");
            EXPECT_TRUE(question->canAppend);
            if (c.by == Answered::ByAStop)
                worker.Cancel();
            else
                EXPECT_TRUE(worker.Answer(c.answer));
            finished.Wait();
        }
        EXPECT_FALSE(worker.Answer(RunDecision::Replace)); // answered already
        EXPECT_FALSE(worker.Question().has_value());
        worker.Finish();
        EXPECT_EQ(decided, c.decided);
    }
}

// The real run, as Process, Enter on the message and Enter again do it: the first run finds
// nothing and asks nothing; the second converts the same report again with the first one's
// file waiting, so it asks before the folder changes, with the report's "converted before" and
// what the waiting file holds. Cancel then leaves the import file and its backup as they
// were; Replace makes the waiting file the backup.
TEST(BatchWorker, ARunAgainAsksAndCancelLeavesTheFolderAsItWas)
{
    for (const RunDecision answer : {RunDecision::Cancel, RunDecision::Replace})
    {
        SCOPED_TRACE(answer == RunDecision::Cancel ? "cancel" : "replace");
        const CScratchFolder folder;
        BatchRequest request;
        request.reportPaths = {folder.File("p1.rtf")};
        WriteBytes(std::string(request.reportPaths.front()), kCleanReport);
        request.reportFolder = folder.Path();
        // A database folder as the records name it, so that the first run has nothing to say.
        std::filesystem::create_directory(folder.File("db"));
        WriteBytes(folder.File("db/STAT.DBD"), "");
        request.databaseFolder = folder.File("db");

        CBatchWorker worker;
        bool askedFirst = false;
        CGate firstDone;
        ASSERT_TRUE(worker.Start(
            request, DefaultBatchRunner(), {}, [&] { firstDone.Open(); },
            [&] {
                askedFirst = true;
                worker.Answer(RunDecision::Cancel);
            }));
        firstDone.Wait();
        worker.Finish();
        ASSERT_FALSE(askedFirst);
        const std::string written = ReadBytes(folder.File("QASTOR11.TMP"));
        const std::vector<std::string> namesBefore = FolderNames(folder.Path());

        CGate asked;
        CGate finished;
        ASSERT_TRUE(worker.Start(
            request, DefaultBatchRunner(), {}, [&] { finished.Open(); }, [&] { asked.Open(); }));
        asked.Wait();
        const std::optional<RunFindings> question = worker.Question();
        ASSERT_TRUE(question.has_value());
        ASSERT_EQ(question->reports.size(), 1u);
        EXPECT_EQ(question->reports.front().rank, FindingsRank::Warned);
        ASSERT_FALSE(question->reports.front().lines.empty());
        EXPECT_NE(question->reports.front().lines.front().find("has the same content as"), std::string::npos)
            << question->reports.front().lines.front();
        EXPECT_EQ(question->waiting.rfind("QASTOR11.TMP waits for the database: ", 0), 0u) << question->waiting;
        EXPECT_NE(question->waiting.find(" of 1 report, written "), std::string::npos) << question->waiting;
        EXPECT_TRUE(question->canAppend);
        // The lock is held while the question waits: the folder has not changed.
        EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP")), written);
        EXPECT_TRUE(worker.Answer(answer));
        finished.Wait();
        const DialogMessage message = worker.Finish();

        EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP")), written);
        if (answer == RunDecision::Cancel)
        {
            EXPECT_EQ(FolderNames(folder.Path()), namesBefore);
            EXPECT_NE(message.text.find(kNotPlacedText.substr(1)), std::string::npos) << message.text;
        }
        else
            EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP.previous")), written);
    }
}
} // namespace

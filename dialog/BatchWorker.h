#pragma once

// A Process run on a thread of its own, so the dialog stays responsive and can cancel it.
// The run controller starts it, shows the progress it reports, and when it hears that the run
// has finished (on the worker's thread: the front end passes that on to its own thread), calls
// Finish for what to show. A run that found something, or finds an import file waiting, asks
// before the folder changes: the worker holds the run's findings as words, says that it asks,
// and waits for Answer, or for Cancel, which answers for the user.

#include "dialog/BatchRunner.h"
#include "dialog/DialogMessage.h"
#include "dialog/RunFindings.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class CBatchWorker
{
public:
    CBatchWorker() = default;
    /// Cancels a run still going and waits for it.
    ~CBatchWorker();
    CBatchWorker(const CBatchWorker&) = delete;
    CBatchWorker& operator=(const CBatchWorker&) = delete;

    /// Starts the run, the request's stop flag pointing at this worker's Cancel. progress and
    /// finished are called on the worker's thread: progress after each report, finished once
    /// at the end (also when the run threw). With asked, the run's decision is the user's: when
    /// the run asks it, asked is called on the worker's thread once the findings wait in
    /// Question, and the run waits for Answer. Without it the request decides as it says. False,
    /// and nothing started, while a run is going.
    bool Start(BatchRequest request, BatchRunner run, BatchProgress progress, std::function<void()> finished,
               std::function<void()> asked = {});

    /// Starts other work that ends in a message (a put-back of the history window) on the
    /// worker's thread, as Start does a run; finished as there. The work itself decides whether
    /// it heeds Cancel. False, and nothing started, while a run or other work is going.
    bool StartTask(std::function<DialogMessage()> task, std::function<void()> finished);

    /// Asks the run to stop after the piece it is converting; it then removes what it wrote
    /// and leaves the report folder as it was. A question waiting for its answer is answered
    /// Cancel. Safe from any thread.
    void Cancel();

    /// The findings of the run's question while it waits for its answer; none otherwise.
    std::optional<RunFindings> Question() const;
    /// Answers the run's question, which goes on with this decision; false, and nothing
    /// changes, when no question waits (it was answered already, or Cancel answered it).
    bool Answer(RunDecision decision);

    /// True from Start until Finish.
    bool IsRunning() const { return m_bRunning; }
    /// True once this run has ended, just before finished is called; a finished call of an
    /// earlier run that arrives late finds it false.
    bool HasEnded() const { return m_bEnded.load(); }
    /// True when Cancel was called during this run.
    bool CancelRequested() const { return m_bStop; }

    /// Waits for the worker's thread and returns what to show: the run's message, or that it
    /// was cancelled. Meant for after finished was called; blocks until then otherwise.
    DialogMessage Finish();

private:
    /// The run's decide, on the worker's thread: puts the findings up and waits for the answer.
    RunDecision Ask(const BatchResult& findings, const std::function<void()>& asked);

    std::thread m_thread;
    StopFlag m_bStop{false};
    std::atomic<bool> m_bEnded{false};
    bool m_bRunning = false;
    DialogMessage m_message; ///< written by the worker before finished, read after the join
    mutable std::mutex m_mutex;
    std::condition_variable m_answered;
    std::optional<RunFindings> m_question; ///< while the run waits for its answer
    std::optional<RunDecision> m_answer;
};

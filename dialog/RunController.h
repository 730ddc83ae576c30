#pragma once

// The Process run of the main dialog, written once for both front ends: it owns the worker
// thread and the run's state (idle, running, cancelling), and tells the front end's view what
// to show in each state, when the progress appears, and where the focus goes.

#include "dialog/BatchRunner.h"
#include "dialog/BatchWorker.h"
#include "dialog/RunLook.h"
#include "dialog/RunView.h"

#include <chrono>
#include <cstddef>
#include <optional>

/// A run that lasts longer than this shows its progress in the dialog.
inline constexpr std::chrono::milliseconds kDefaultProgressDelay{1000};

class CRunController
{
public:
    /// The view must outlive the controller; run is the batch run the worker calls.
    CRunController(IRunView& view, BatchRunner run, std::chrono::milliseconds progressDelay = kDefaultProgressDelay);
    /// A run still going is cancelled and waited for.
    ~CRunController() = default;
    CRunController(const CRunController&) = delete;
    CRunController& operator=(const CRunController&) = delete;

    /// Starts the request's run on the worker thread. The idle-only controls are disabled,
    /// "Complete" turns into "Cancel" and takes the focus, and the progress delay begins.
    /// False, and nothing changes, while a run goes on or when the request lists no report.
    bool Start(BatchRequest request);

    /// The report list now holds this many reports (at the dialog's start and after every
    /// change of the list): while idle, Process is enabled only when there is one.
    void OnReportsListed(std::size_t reports);

    /// Complete (and every close request) during a run: asks the run to stop after the piece
    /// it is converting, the first time only, and shows "Cancelling...". True while a run goes
    /// on, so the dialog stays; false when there is no run, so the dialog may close.
    bool Cancel();

    /// The hand-off's progress, on the dialog's thread: done of total reports.
    void OnProgress(std::size_t done, std::size_t total);
    /// The delay timer has run out; a run still going shows its progress from now on.
    void OnDelayPassed();
    /// The hand-off's question of the run, on the dialog's thread: the findings window shows
    /// the run's findings, and the run goes on with the user's choice. Nothing when the question
    /// was answered meanwhile (Cancel, the end of the session).
    void OnDecisionAsked();
    /// The hand-off's end of the run, on the dialog's thread: the dialog is as before the run,
    /// Process has the focus, and the run's message is presented.
    void OnFinished();

    /// The session ends (a logout, a shutdown, a termination signal): a run still going is
    /// asked to stop and waited for here, on the dialog's thread, until it has removed what it
    /// wrote; the dialog is as before the run. Its message is not presented, since no one is
    /// left to read it; it is the result, for a front end that can still say it somewhere.
    /// Nothing, and no message, without a run.
    std::optional<DialogMessage> StopAndWait();

    RunState State() const { return m_state; }
    bool IsRunning() const { return m_state != RunState::Idle; }

private:
    void ShowProgress();
    /// Waits for the worker and makes the dialog as before the run; the run's message.
    DialogMessage EndRun();

    IRunView& m_view;
    BatchRunner m_run;
    std::chrono::milliseconds m_progressDelay;
    RunState m_state = RunState::Idle;
    bool m_bDelayPassed = false;
    std::size_t m_nDone = 0;
    std::size_t m_nTotal = 0;
    std::size_t m_nListed = 0; ///< the reports the dialog's list holds
    CBatchWorker m_worker;     ///< last, so it is gone (its run waited for) before the rest
};

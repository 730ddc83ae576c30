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
    /// False, and nothing changes, while a run goes on.
    bool Start(BatchRequest request);

    /// Complete (and every close request) during a run: asks the run to stop after the piece
    /// it is converting, the first time only, and shows "Cancelling...". True while a run goes
    /// on, so the dialog stays; false when there is no run, so the dialog may close.
    bool Cancel();

    /// The hand-off's progress, on the dialog's thread: done of total reports.
    void OnProgress(std::size_t done, std::size_t total);
    /// The delay timer has run out; a run still going shows its progress from now on.
    void OnDelayPassed();
    /// The hand-off's end of the run, on the dialog's thread: the dialog is as before the run,
    /// Process has the focus, and the run's message is presented.
    void OnFinished();

    RunState State() const { return m_state; }
    bool IsRunning() const { return m_state != RunState::Idle; }

private:
    void ShowProgress();

    IRunView& m_view;
    BatchRunner m_run;
    std::chrono::milliseconds m_progressDelay;
    RunState m_state = RunState::Idle;
    bool m_bDelayPassed = false;
    std::size_t m_nDone = 0;
    std::size_t m_nTotal = 0;
    CBatchWorker m_worker; ///< last, so it is gone (its run waited for) before the rest
};

#pragma once

// What the run controller asks of a front end: a small view of the main dialog, the hand-off
// of the worker thread's news to the dialog's thread, and a timer for the progress delay.

#include "batch/BatchRun.h"
#include "dialog/DialogMessage.h"
#include "dialog/RunFindings.h"
#include "dialog/RunLook.h"

#include <chrono>
#include <functional>

/// Carries what the worker thread reports over to the dialog's thread. All are called on the
/// worker's thread and only queue a call there: progress one to CRunController::OnProgress with
/// the same numbers, finished one to CRunController::OnFinished, asked one to
/// CRunController::OnDecisionAsked. Once the dialog is gone the queued calls are dropped.
struct RunHandOff
{
    BatchProgress progress;
    std::function<void()> finished;
    std::function<void()> asked;
};

/// The main dialog as the run controller sees it. Every call but those of the hand-off comes
/// on the dialog's thread.
class IRunView
{
public:
    /// Enables or disables each control of kIdleOnlyControls as IsEnabledIn says (Process
    /// also by the list's size) and gives "Complete" its texts.
    virtual void ShowRunState(const RunStateLook& look) = 0;
    /// Shows or hides the progress text and bar, with the look's text and range.
    virtual void ShowProgress(const ProgressLook& progress) = 0;
    /// Shows the message modally over the dialog.
    virtual void Present(const DialogMessage& message) = 0;
    /// The findings window, modal over the dialog, until the user chooses: Replace, Add to it
    /// (only when findings.canAppend) or Cancel, which has the focus and answers Escape, Enter
    /// and every close request.
    virtual RunDecision AskDecision(const RunFindings& findings) = 0;
    /// Gives the focus to the main dialog's control with this identifier.
    virtual void FocusControl(int id) = 0;
    /// Starts the one timer of the progress delay afresh: once it has run for delay, the front
    /// end calls CRunController::OnDelayPassed (once).
    virtual void StartDelayTimer(std::chrono::milliseconds delay) = 0;
    /// The hand-off for a run that starts now.
    virtual RunHandOff HandOff() = 0;

protected:
    ~IRunView() = default;
};

#include "dialog/RunController.h"

#include <utility>

CRunController::CRunController(IRunView& view, BatchRunner run, std::chrono::milliseconds progressDelay)
    : m_view(view), m_run(std::move(run)), m_progressDelay(progressDelay)
{}

bool CRunController::Start(BatchRequest request)
{
    if (IsRunning())
        return false;
    const std::size_t total = request.reportPaths.size();
    RunHandOff handOff = m_view.HandOff();
    if (!m_worker.Start(std::move(request), m_run, std::move(handOff.progress), std::move(handOff.finished)))
        return false;
    m_state = RunState::Running;
    m_bDelayPassed = false;
    m_nDone = 0;
    m_nTotal = total;
    m_view.ShowRunState(LookOfRunState(m_state));
    m_view.FocusControl(kIdCancel);
    m_view.StartDelayTimer(m_progressDelay);
    return true;
}

bool CRunController::Cancel()
{
    if (!IsRunning())
        return false;
    if (m_state == RunState::Running)
    {
        m_worker.Cancel();
        m_state = RunState::Cancelling;
        ShowProgress();
    }
    return true;
}

void CRunController::OnProgress(std::size_t done, std::size_t total)
{
    if (!IsRunning())
        return;
    m_nDone = done;
    m_nTotal = total;
    ShowProgress();
}

void CRunController::OnDelayPassed()
{
    if (!IsRunning() || m_bDelayPassed)
        return;
    m_bDelayPassed = true;
    ShowProgress();
}

void CRunController::OnFinished()
{
    if (!IsRunning())
        return;
    const DialogMessage message = m_worker.Finish();
    m_state = RunState::Idle;
    m_view.ShowProgress(LookOfProgress(m_state, m_bDelayPassed, m_nDone, m_nTotal));
    m_view.ShowRunState(LookOfRunState(m_state));
    // Process takes the focus before the message shows, so that closing the message gives it
    // back there: Enter then starts another run, where "Complete" would have closed the program.
    m_view.FocusControl(kIdOk);
    m_view.Present(message);
}

void CRunController::ShowProgress()
{
    const ProgressLook look = LookOfProgress(m_state, m_bDelayPassed, m_nDone, m_nTotal);
    if (look.visible)
        m_view.ShowProgress(look);
}

#include "dialog/RunController.h"

#include <utility>

CRunController::CRunController(IRunView& view, BatchRunner run, std::chrono::milliseconds progressDelay)
    : m_view(view), m_run(std::move(run)), m_progressDelay(progressDelay)
{}

bool CRunController::Start(BatchRequest request)
{
    if (!CanProcess(m_state, request.reportPaths.size()))
        return false;
    const std::size_t total = request.reportPaths.size();
    RunHandOff handOff = m_view.HandOff();
    if (!m_worker.Start(std::move(request), m_run, std::move(handOff.progress), std::move(handOff.finished),
                        std::move(handOff.asked)))
        return false;
    m_state = RunState::Running;
    m_bDelayPassed = false;
    m_nDone = 0;
    m_nTotal = total;
    m_nListed = total;
    m_view.ShowRunState(LookOfRunState(m_state, m_nListed));
    m_view.FocusControl(kIdCancel);
    m_view.StartDelayTimer(m_progressDelay);
    return true;
}

void CRunController::OnReportsListed(std::size_t reports)
{
    m_nListed = reports;
    if (!IsRunning())
        m_view.ShowRunState(LookOfRunState(m_state, m_nListed));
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

void CRunController::OnDecisionAsked()
{
    if (!IsRunning())
        return;
    const std::optional<RunFindings> findings = m_worker.Question();
    if (!findings)
        return;
    // The window is modal: meanwhile the session may end, whose StopAndWait answers for the
    // user; the answer given here then finds no question and changes nothing.
    m_worker.Answer(m_view.AskDecision(*findings));
}

void CRunController::OnFinished()
{
    if (!IsRunning() || !m_worker.HasEnded())
        return;
    m_view.Present(EndRun());
}

std::optional<DialogMessage> CRunController::StopAndWait()
{
    if (!IsRunning())
        return std::nullopt;
    m_worker.Cancel();
    // The worker's own call of OnFinished, queued, then finds no run, or a later one that has
    // not ended, and does nothing.
    return EndRun();
}

DialogMessage CRunController::EndRun()
{
    DialogMessage message = m_worker.Finish();
    m_state = RunState::Idle;
    m_view.ShowProgress(LookOfProgress(m_state, m_bDelayPassed, m_nDone, m_nTotal));
    m_view.ShowRunState(LookOfRunState(m_state, m_nListed));
    // Process takes the focus before the message shows, so that closing the message gives it
    // back there: Enter then starts another run, where "Complete" would have closed the program.
    m_view.FocusControl(kIdOk);
    return message;
}

void CRunController::ShowProgress()
{
    const ProgressLook look = LookOfProgress(m_state, m_bDelayPassed, m_nDone, m_nTotal);
    if (look.visible)
        m_view.ShowProgress(look);
}

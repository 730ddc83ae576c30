/*
 * Drives a window that lists a folder's past runs and puts back the file a run replaced. The table
 * is read at construction, and Open then shows it and selects the first run. OnPutBack checks the
 * selection, asks, and starts the work on m_worker; the view's hand-off later leads to
 * OnPutBackEnded, which rereads the table and reports the outcome. The selection is an index into
 * the current table, so each reread is followed by Open.
 */
#include "dialog/HistoryController.h"

#include "batch/BatchProblem.h"
#include "batch/ImportLocation.h"
#include "dialog/DialogMessage.h"
#include "dialog/PutBackTexts.h"
#include "platform/Files.h"

#include <utility>

// Members initialise in declaration order, so m_strFolder already holds the moved path when
// m_table and m_strLogPath read it.
CHistoryController::CHistoryController(IHistoryView& view, std::string reportFolder, RestoreRunner restore)
    : m_view(view), m_strFolder(std::move(reportFolder)), m_restore(std::move(restore)),
      m_table(ReadFolderHistory(m_strFolder)), m_strLogPath(FolderHistoryPath(m_strFolder))
{}

void CHistoryController::Open()
{
    m_selected = m_table.RunCount() > 0 ? std::optional<std::size_t>(0) : std::nullopt;
    m_view.ShowTable(m_selected);
    m_view.ShowPutBack(CanPutBack(m_selected), false);
}

void CHistoryController::OnRunSelected(std::optional<std::size_t> run)
{
    // With 3 runs, position 3 counts as no selection.
    if (run && *run >= m_table.RunCount())
        run.reset();
    m_selected = run;
    m_view.ShowPutBack(CanPutBack(m_selected), IsBusy());
}

bool CHistoryController::CanPutBack(std::optional<std::size_t> run) const
{
    return !IsBusy() && run && *run < m_table.RunCount() && !m_table.KeptPath(*run).empty();
}

bool CHistoryController::OnPutBack()
{
    if (!CanPutBack(m_selected))
        return false;
    const std::size_t run = *m_selected;
    // The folder as it is now: a kept file removed since the window opened is not asked about.
    const std::string keptPath = m_table.KeptPath(run);
    if (FactsOfPath(keptPath).kind != FileKind::Regular)
    {
        DialogMessage gone;
        gone.caption = kHistoryPutBackCaption;
        // Worded before the reread, while `run` still indexes the table it was chosen from.
        gone.text = VisiblePath(m_table.Change(run).keptName) +
                    " is no longer in the report folder, so it cannot be put "
                    "back. The history is read anew.";
        gone.icon = MessageIcon::Warning;
        m_table = ReadFolderHistory(m_strFolder);
        Open();
        m_view.Present(gone);
        return false;
    }
    const bool importThere = FactsOfPath(m_table.ReportFolder() + kImportFileName).kind == FileKind::Regular;
    if (!m_view.Ask(PutBackQuestion(m_table.Change(run), importThere)))
        return false;
    RestoreRequest request;
    request.keptPath = keptPath;
    request.program = kProgramCaption; // the dialog program, as the run log names it
    // The task captures copies, so the worker's thread reads no member of the controller.
    if (!m_worker.StartTask([restore = m_restore, request] { return RestoreAndTell(restore, request); },
                            m_view.PutBackHandOff()))
        return false;
    m_view.ShowPutBack(false, true);
    return true;
}

void CHistoryController::OnPutBackEnded()
{
    if (!IsBusy() || !m_worker.HasEnded())
        return;
    // Finish comes before Open, because CanPutBack refuses every run while IsBusy holds.
    const DialogMessage message = m_worker.Finish();
    m_table = ReadFolderHistory(m_strFolder);
    Open(); // the put-back's own run is the newest
    m_view.Present(message);
}

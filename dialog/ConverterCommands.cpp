// Each command takes its steps in one order for both front ends. Those that read the edit
// fields take them into the state first (the exchange from the controls), so a command always
// works with the folders the user sees; those that change the list or a folder show the state
// again afterwards. A file dialog that gives no choice changes nothing but those typed texts,
// and when it failed the user is told why. During a run the list and its commands are the
// run's (it works on a copy of the list), so they do nothing; the buttons that would change
// the state are disabled by the run's look.
#include "dialog/ConverterCommands.h"

#include "dialog/HelpText.h"
#include "dialog/PickerMessage.h"
#include "dialog/PreviewModel.h"
#include "dialog/ReadingSettings.h"
#include "dialog/RunLook.h"
#include "dialog/SystemCommand.h"

#include <utility>

namespace
{
// Shows the wait cursor for as long as it lives, also when the work in between throws.
class CWaitCursor
{
public:
    explicit CWaitCursor(IConverterView& view) : m_view(view) { m_view.ShowWaitCursor(true); }
    ~CWaitCursor() { m_view.ShowWaitCursor(false); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    IConverterView& m_view;
};
} // namespace

CConverterCommands::CConverterCommands(CConverterState& state, IConverterView& view, BatchRunner run,
                                       std::chrono::milliseconds progressDelay)
    : m_state(state), m_view(view), m_run(view, std::move(run), progressDelay)
{}

void CConverterCommands::ShowInitialState()
{
    m_view.ShowFolders();
    ShowReportList();
    m_view.ShowNaming();
    m_view.FocusControl(InitialFocus(m_state.m_listReports.size()));
}

bool CConverterCommands::OnSystemCommand(unsigned id)
{
    if (!IsAboutCommand(id))
        return false;
    m_view.ShowAbout();
    return true;
}

void CConverterCommands::OnDimension()
{
    m_state.OnDimension();
    m_view.ShowNaming();
}

void CConverterCommands::OnFeatureName()
{
    m_state.OnFeatureName();
    m_view.ShowNaming();
}

void CConverterCommands::OnBrowse()
{
    ChooseReports(ListChange::Replace);
}

void CConverterCommands::ChooseReports(ListChange change)
{
    m_view.TakeFolders();
    const PickerAnswer answer = m_view.ChooseReports(m_state.m_strEditPath);
    if (answer.outcome != PickerAnswer::Outcome::Chosen)
    {
        TellPickerProblem(answer);
        return;
    }
    if (change == ListChange::Append)
        m_state.AppendReportSelection(answer.selection);
    else
        m_state.ApplyReportSelection(answer.selection);
    m_view.ShowFolders();
    ShowReportList();
}

void CConverterCommands::OnReading()
{
    if (IsRunning())
        return;
    m_view.TakeFolders(); // the station file of the folder as typed
    ReadingSettings settings = ReadingSettingsOf(m_state);
    if (m_view.ChooseReading(settings))
        ApplyReadingSettings(settings, m_state);
}

void CConverterCommands::OnDbPath()
{
    m_view.TakeFolders();
    const PickerAnswer answer = m_view.ChooseDatabaseFile(m_state.m_strDatabasePath);
    if (answer.outcome != PickerAnswer::Outcome::Chosen)
    {
        TellPickerProblem(answer);
        return;
    }
    m_state.ApplyDatabaseFile(answer.file);
    m_view.ShowDatabaseFolder();
}

void CConverterCommands::TellPickerProblem(const PickerAnswer& answer)
{
    if (const std::optional<DialogMessage> message = MessageOfPickerAnswer(answer))
        m_view.Present(*message);
}

void CConverterCommands::OnProcess()
{
    if (!CanProcess(m_run.State(), m_state.m_listReports.size()))
        return; // Enter with nothing listed, or during a run, does nothing
    m_view.TakeFolders();
    m_run.Start(m_state.MakeRequest());
}

void CConverterCommands::OnComplete()
{
    if (m_run.Cancel())
        return;
    m_view.TakeFolders();
    m_view.EndDialog();
}

void CConverterCommands::OnHelp()
{
    m_view.Present(HelpMessage());
}

void CConverterCommands::OnDropReports(const std::vector<std::string>& droppedPaths, ListChange change)
{
    if (IsRunning())
        return;
    m_view.TakeFolders();
    if (const std::optional<DialogMessage> message = m_state.ApplyDrop(droppedPaths, change))
    {
        m_view.Present(*message);
        return;
    }
    m_view.ShowFolders();
    ShowReportList();
}

void CConverterCommands::OnReportsHanded(const std::vector<std::string>& reports)
{
    if (reports.empty())
        return; // a start without reports only brings the dialog to the front
    if (IsRunning())
    {
        m_handedDuringRun.push_back(reports);
        return;
    }
    m_view.TakeFolders();
    const std::optional<DialogMessage> message = m_state.ApplyOpenedReports(reports, ListChange::Append);
    m_view.ShowFolders();
    ShowReportList();
    if (message)
        m_view.Present(*message);
}

void CConverterCommands::OnRunFinished()
{
    m_run.OnFinished();
    // The run's message has been read; what came meanwhile joins the list in the order it came.
    std::vector<std::vector<std::string>> handed = std::move(m_handedDuringRun);
    m_handedDuringRun.clear();
    for (const std::vector<std::string>& reports : handed)
        OnReportsHanded(reports);
}

void CConverterCommands::OnReportListCommand(ReportListCommand command)
{
    if (IsRunning())
        return;
    m_state.RunReportListCommand(command, m_view.SelectedReports(),
                                 {
                                     .addReports = [this] { ChooseReports(ListChange::Append); },
                                     .preview = [this] { OnPreview(); },
                                     .history =
                                         [this] {
                                             // The folder as typed, as Process would take it.
                                             m_view.TakeFolders();
                                             m_view.ShowHistory(m_state.m_strEditPath);
                                         },
                                     .showList =
                                         [this](std::optional<std::size_t> next) {
                                             ShowReportList();
                                             // The entry after the removed ones takes the
                                             // selection, so Delete can go on.
                                             if (next)
                                                 m_view.SelectReport(*next);
                                         },
                                 });
}

void CConverterCommands::OnPreview()
{
    if (IsRunning())
        return;
    const std::vector<std::size_t> selected = m_view.SelectedReports();
    if (selected.empty())
        return;
    std::vector<std::string> reports = ReportsToPreview(m_state, selected);
    if (reports.empty())
        return;
    m_view.TakeFolders();
    std::optional<CPreviewModel> preview;
    {
        // The reports are read here, on the dialog's thread: a preview reads, it writes nothing.
        const CWaitCursor wait(m_view);
        BatchRequest request = m_state.MakeRequest(); // the reading choices and station file a run would take
        request.reportPaths = reports;                // packed into the request's own list
        preview.emplace(std::move(request));
    }
    m_view.ShowPreview(*preview);
}

std::optional<DialogMessage> CConverterCommands::OnEndSession()
{
    std::optional<DialogMessage> message = m_run.StopAndWait();
    m_view.TakeFolders();
    m_view.EndDialog();
    return message;
}

void CConverterCommands::ShowReportList()
{
    m_view.ShowReportList();
    m_run.OnReportsListed(m_state.m_listReports.size());
}

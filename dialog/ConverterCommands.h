#pragma once

// The main dialog's commands, written once for both front ends: for each of them, what is
// taken from the controls, what the state does, what is shown again and what the user is
// told, in that order. A front end routes its toolkit's events here and implements the view
// (IConverterView); it holds no step of a command itself.

#include "dialog/BatchRunner.h"
#include "dialog/ConverterState.h"
#include "dialog/ConverterView.h"
#include "dialog/DialogMessage.h"
#include "dialog/ReportListMenu.h"
#include "dialog/RunController.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

class CConverterCommands
{
public:
    /// The state and the view must outlive the commands; run is the batch run of Process.
    CConverterCommands(CConverterState& state, IConverterView& view, BatchRunner run,
                       std::chrono::milliseconds progressDelay = kDefaultProgressDelay);
    CConverterCommands(const CConverterCommands&) = delete;
    CConverterCommands& operator=(const CConverterCommands&) = delete;

    /// The dialog's first look, once its controls exist: both folders, the list, the naming
    /// choice, and the focus on Process with reports listed, else on the list.
    void ShowInitialState();

    /// Commands 16 to 31 open the About box; false for the rest, which are the platform's.
    bool OnSystemCommand(unsigned id);
    void OnDimension();
    void OnFeatureName();
    /// Browse: the chosen reports take the list's place, and their folder is the report folder.
    void OnBrowse();
    /// DB Path: the chosen file's folder is the database folder.
    void OnDbPath();
    /// "Reading...": the reading choices in their window; OK keeps them in the state (the
    /// settings are written at the end, as the others are).
    void OnReading();
    /// Process: takes the edit fields' texts, then starts the run. Never closes the dialog;
    /// with nothing listed, or during a run, it does nothing.
    void OnProcess();
    /// Complete: takes the edit fields' texts, then ends the dialog with 2; during a run it
    /// asks the run to stop instead, and the dialog stays.
    void OnComplete();
    /// Help (F1): what the dialog is for and how to use it.
    void OnHelp();
    /// A drop on the report list: the dropped files and the reports in dropped folders; with
    /// ListChange::Append (Ctrl held) they join the list's end. Nothing during a run.
    void OnDropReports(const std::vector<std::string>& droppedPaths, ListChange change = ListChange::Replace);
    /// Reports another start of the program handed over ("Open with" on several reports):
    /// they join the list's end as a drop with Ctrl held does, and each path that gave no
    /// report is named (ApplyOpenedReports). During a run they wait for its end.
    void OnReportsHanded(const std::vector<std::string>& reports);
    /// The hand-off's end of the run (CRunController::OnFinished), then the reports handed over
    /// during it.
    void OnRunFinished();
    /// A command of the report list's context menu (Remove also comes from the Delete key).
    /// Nothing during a run.
    void OnReportListCommand(ReportListCommand command);
    /// "Preview records...", a double-click or Enter on the list: the records of the selected
    /// reports, one after another in one table, in a window of their own. Nothing without a
    /// selection or during a run.
    void OnPreview();
    /// The session ends and the dialog with it: a run going on is stopped and waited for until
    /// it has removed what it wrote, then the dialog ends as by Complete. The run's message,
    /// which the dialog no longer shows, is the result.
    std::optional<DialogMessage> OnEndSession();

    /// The Process run; its front end hands it the worker's news and the delay timer's end.
    CRunController& Run() { return m_run; }
    /// True while a Process run goes on.
    bool IsRunning() const { return m_run.IsRunning(); }

private:
    /// Browse (Replace) and "Add reports..." (Append): the picker's reports into the list.
    void ChooseReports(ListChange change);
    /// Tells the user why a file dialog gave no choice; says nothing for a cancelled one.
    void TellPickerProblem(const PickerAnswer& answer);
    /// The list as the state holds it, and Process enabled as far as it has reports.
    void ShowReportList();

    CConverterState& m_state;
    IConverterView& m_view;
    std::vector<std::vector<std::string>> m_handedDuringRun; ///< hand-overs waiting for the run's end
    CRunController m_run; ///< last, so that a run still going ends before the rest goes
};

#pragma once

#include "dialog/ConverterState.h"
#include "dialog/ReportListMenu.h"
#include "dialog/RunController.h"
#include "dialog/RunView.h"
#include "ui/qt/DialogServices.h"

#include <QDialog>
#include <QIcon>
#include <QTimer>

#include <optional>

#include <string>
#include <vector>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;

/// The main dialog (dialog 102) on Qt: the controls of the template, copied to and from the
/// shared state m_state, whose commands hold the dialog's behaviour. A Process run is
/// m_run's: this dialog is its view, and Cancel, Escape and every close request during a run
/// ask the run to stop instead of closing.
class CConverterDlg : public QDialog, private IRunView
{
    Q_OBJECT

public:
    explicit CConverterDlg(DialogServices services = {}, QWidget* parent = nullptr);
    ~CConverterDlg() override;

    CConverterState m_state;                    ///< the list, both folders and the naming choice
    QListWidget* m_listReports = nullptr;       ///< control 1000, shows m_state.m_listReports
    QLineEdit* m_editEditPath = nullptr;        ///< control 1002
    QLineEdit* m_editDatabasePath = nullptr;    ///< control 1005
    QRadioButton* m_radioDimension = nullptr;   ///< control 1003
    QRadioButton* m_radioFeatureName = nullptr; ///< control 1004
    QIcon m_hIcon;                              ///< icon 128

    /// Binds the control members (at the first call) and moves the two folder texts between
    /// the edits and m_state: from the controls when fromControls, else towards them.
    bool ExchangeData(bool fromControls);
    /// Shows the state in the controls, sets the icon and the radio buttons.
    bool OnDialogInit();
    /// Commands 16 to 31 open the About box; no other system command means anything here.
    void OnSystemCommand(unsigned id, int param);
    void OnDimension();
    void OnFeatureName();
    /// Process: takes the edit fields' texts, then starts the run. Never closes the dialog.
    void OnProcess();
    /// Complete: takes the edit fields' texts, then ends the dialog with 2; during a run it
    /// asks the run to stop instead.
    void OnComplete();
    void OnBrowse();
    void OnDbPath();
    void OnHelp();
    /// A drop on the report list: the dropped files and the reports in dropped folders; with
    /// ListChange::Append (Ctrl held) they join the list's end.
    void OnDropReports(const std::vector<std::string>& droppedPaths, ListChange change = ListChange::Replace);
    /// A command of the report list's context menu (Remove also comes from the Delete key).
    void OnReportListCommand(ReportListCommand command);
    /// "Preview records...", a double-click or Enter on the list: the records of the selected
    /// reports, one after another in one table, in a window of their own.
    void OnPreview();
    /// Opens the report list's context menu at this point of the screen.
    void OnReportListMenu(const QPoint& globalPos);
    /// True while a Process run is going.
    bool IsRunning() const { return m_run.IsRunning(); }
    /// The session ends (a termination signal, the program quitting): a run going on is
    /// stopped and waited for until it has removed what it wrote, then the dialog ends as by
    /// Complete. The run's message, which the dialog no longer shows, is the result.
    std::optional<DialogMessage> OnEndSession();
    /// The desktop asks the program to save its work before a logout, which may still be
    /// called off: a run going on is stopped and waited for, and its message is shown once the
    /// desktop has its answer; the dialog stays.
    void OnCommitData();

    void accept() override; // command 1
    void reject() override; // command 2: Complete, Escape and every close request

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowReports();
    /// Browse (Replace) and "Add reports..." (Append): the picker's reports into the list.
    void ChooseReports(ListChange change);
    /// The list's selected entries, as positions in m_state.m_listReports.
    std::vector<std::size_t> SelectedReports() const;
    /// Handles the list's own keys: Delete removes, Shift+F10 opens the menu. True when used.
    bool OnReportListKey(const QKeyEvent& key);
    void ShowNaming();
    void PlaceAll();
    /// The control of the main dialog's template with this identifier; nullptr for none.
    QWidget* Control(int id) const;

    // The run's view (see IRunView); the queued calls of HandOff are the worker's way back.
    void ShowRunState(const RunStateLook& look) override;
    void ShowProgress(const ProgressLook& progress) override;
    void Present(const DialogMessage& message) override;
    void FocusControl(int id) override;
    void StartDelayTimer(std::chrono::milliseconds delay) override;
    RunHandOff HandOff() override;

    DialogServices m_services;
    QAbstractButton* m_buttonComplete = nullptr;
    QLabel* m_staticProgress = nullptr;
    QLabel* m_staticReportCount = nullptr; ///< "3 reports" above the list
    QProgressBar* m_progressBatch = nullptr;
    QTimer m_delayTimer; ///< the progress delay of the run going on
    bool m_bBusyCursor = false;
    bool m_bInitialised = false;
    CRunController m_run; ///< last, so that a run still going ends before the rest goes
};

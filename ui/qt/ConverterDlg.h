#pragma once

#include "dialog/ConverterCommands.h"
#include "dialog/ConverterState.h"
#include "dialog/ConverterView.h"
#include "dialog/ReportHandover.h"
#include "dialog/ReportListMenu.h"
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
/// shared state m_state. What each command does is m_commands', and this dialog is its view;
/// Cancel, Escape and every close request during a run ask the run to stop instead of closing.
class CConverterDlg : public QDialog, private IConverterView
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
    /// Binds the controls (the dialog ends with -1 when one is missing), sets the icon, and
    /// shows the state in the controls.
    bool OnDialogInit();
    /// Commands 16 to 31 open the About box; no other system command means anything here.
    void OnSystemCommand(unsigned id, int /*param*/) { m_commands.OnSystemCommand(id); }
    /// Process: takes the edit fields' texts, then starts the run. Never closes the dialog.
    void OnProcess() { m_commands.OnProcess(); }
    /// Complete: takes the edit fields' texts, then ends the dialog with 2; during a run it
    /// asks the run to stop instead.
    void OnComplete() { m_commands.OnComplete(); }
    /// A command of the report list's context menu (Remove also comes from the Delete key).
    void OnReportListCommand(ReportListCommand command) { m_commands.OnReportListCommand(command); }
    /// "Preview records...", a double-click or Enter on the list (see CConverterCommands).
    void OnPreview() { m_commands.OnPreview(); }
    /// Opens the report list's context menu at this point of the screen; from the keyboard
    /// it starts on its first entry that can be used.
    void OnReportListMenu(const QPoint& globalPos, bool byKeyboard = false);
    /// Reports later starts of the program hand over go into the list once the dialog is
    /// up, and bring it to the front; the inbox must outlive the dialog.
    void SetReportInbox(CReportInbox* inbox) { m_pInbox = inbox; }
    /// True while a Process run is going.
    bool IsRunning() const { return m_commands.IsRunning(); }
    /// The session ends (a termination signal, the program quitting): a run going on is
    /// stopped and waited for until it has removed what it wrote, then the dialog ends as by
    /// Complete. The run's message, which the dialog no longer shows, is the result.
    std::optional<DialogMessage> OnEndSession() { return m_commands.OnEndSession(); }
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
    /// Binds the control members to the template's controls, at the first call; false when
    /// one of them is missing.
    bool BindControls();
    /// Handles the list's own keys: Delete removes, Shift+F10 opens the menu. True when used.
    bool OnReportListKey(const QKeyEvent& key);
    void PlaceAll();
    /// The control of the main dialog's template with this identifier; nullptr for none.
    QWidget* Control(int id) const;

    // The commands' view (see IConverterView)...
    void TakeFolders() override { ExchangeData(true); }
    void ShowFolders() override { ExchangeData(false); }
    void ShowDatabaseFolder() override;
    void ShowReportList() override;
    void SelectReport(std::size_t position) override;
    std::vector<std::size_t> SelectedReports() const override;
    void ShowNaming() override;
    PickerAnswer ChooseReports(const std::string& initialFolder) override;
    PickerAnswer ChooseDatabaseFile(const std::string& databaseFolder) override;
    void ShowWaitCursor(bool waiting) override;
    void ShowPreview(const CPreviewModel& preview) override;
    void ShowHistory(const std::string& reportFolder) override;
    void ShowAbout() override;
    bool ChooseReading(ReadingSettings& settings) override;
    void EndDialog() override;
    // ...and the run's (see IRunView); the queued calls of HandOff are the worker's way back.
    void ShowRunState(const RunStateLook& look) override;
    void ShowProgress(const ProgressLook& progress) override;
    void Present(const DialogMessage& message) override;
    RunDecision AskDecision(const RunFindings& findings) override;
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
    CReportInbox* m_pInbox = nullptr;
    CConverterCommands m_commands; ///< last, so that a run still going ends before the rest goes
};

#pragma once

#include "dialog/ConverterCommands.h"
#include "dialog/ConverterState.h"
#include "dialog/ConverterView.h"
#include "dialog/ReportHandover.h"
#include "dialog/ReportListMenu.h"
#include "ui/win32/DialogServices.h"

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

/// The main dialog (dialog 102) on Windows: the controls of the template, copied to and from
/// the shared CConverterState. What each command does is m_commands', and this dialog is its
/// view.
class CConverterDlg : private IConverterView
{
public:
    explicit CConverterDlg(CConverterState& state, DialogServices services = {});
    ~CConverterDlg();
    CConverterDlg(const CConverterDlg&) = delete;
    CConverterDlg& operator=(const CConverterDlg&) = delete;

    /// Runs the dialog modally with no owner; its result (2 when closed), -1 when it could
    /// not be created.
    INT_PTR DoModal();
    /// Creates the dialog hidden and without a modal loop of its own (tests drive it by
    /// messages); nullptr when it could not be created. It ends as the modal one does.
    HWND Create();
    /// The dialog's window; nullptr before it is created and after it ended.
    HWND Window() const { return m_hWnd; }
    /// The result the dialog ended with; 0 while it has not ended.
    INT_PTR Result() const { return m_nResult; }
    /// Reports later starts of the program hand over go into the list once the dialog is
    /// up, and bring it to the front; the inbox must outlive the dialog.
    void SetReportInbox(CReportInbox* inbox) { m_pInbox = inbox; }
    /// True while a Process run goes on.
    bool IsRunning() const { return m_commands.IsRunning(); }

    /// Moves the two folder texts between the edits and the state: from the controls when
    /// fromControls, else towards them.
    void ExchangeData(bool fromControls);

    BOOL OnDialogInit();
    /// Commands 16 to 31 open the About box; false for the rest, which get the default handling.
    bool OnSystemCommand(UINT id, LPARAM param);
    void OnPaintDialog();
    HICON OnDragIcon() const { return m_hIcon; }
    /// A command of the report list's context menu (Remove also comes from the Delete key).
    void OnReportListCommand(ReportListCommand command) { m_commands.OnReportListCommand(command); }
    /// Opens the report list's context menu at this screen point; (-1, -1), as the keyboard
    /// asks for it, opens it at the list's current entry.
    void OnReportListMenu(POINT screen);
    /// The system asks whether the session may end: yes without a run. During a run, no: the
    /// run is cancelled, and the system is told why it waits (the block is let go once the
    /// run has removed what it wrote).
    bool OnQueryEndSession();
    /// The session ends (ending) or goes on after all: when it ends during a run, the run is
    /// stopped and waited for here, since the process may end as soon as this returns.
    void OnEndSession(bool ending);
    /// True while the dialog holds up the end of the session for a run that is stopping.
    bool BlocksSessionEnd() const { return m_bBlockingSessionEnd; }

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR data);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateRunControls();
    /// Reports handed over by later starts go to this dialog from now on, those held first.
    void OpenInbox();
    void CreateReportStatus();
    void AddToolTips();
    /// Lets the end of the session go on, once the run that held it up has ended.
    void ReleaseSessionEnd();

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
    // ...and the run's (see IRunView); the posted messages of HandOff are the worker's way back.
    void ShowRunState(const RunStateLook& look) override;
    void ShowProgress(const ProgressLook& progress) override;
    void Present(const DialogMessage& message) override;
    RunDecision AskDecision(const RunFindings& findings) override;
    void FocusControl(int id) override;
    void StartDelayTimer(std::chrono::milliseconds delay) override;
    RunHandOff HandOff() override;

    CConverterState& m_state;
    DialogServices m_services;
    HWND m_hWnd = nullptr;
    HICON m_hIcon = nullptr;
    HICON m_hSmallIcon = nullptr;
    HWND m_hProgressText = nullptr;
    HWND m_hProgress = nullptr;
    HWND m_hReportStatus = nullptr; ///< "3 reports" above the list
    HWND m_hToolTip = nullptr;
    HCURSOR m_hCursorBeforeWait = nullptr; ///< the cursor that the wait cursor stands in for
    CReportInbox* m_pInbox = nullptr;
    bool m_bModal = false;
    bool m_bBlockingSessionEnd = false;
    INT_PTR m_nResult = 0;
    std::vector<std::string> m_toolTexts; ///< the tooltips' texts, alive as long as the tooltips
    CConverterCommands m_commands;        ///< last, so that a run still going ends before the rest goes
};

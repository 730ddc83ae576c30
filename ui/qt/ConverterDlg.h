#pragma once

#include "dialog/BatchWorker.h"
#include "dialog/ConverterState.h"
#include "ui/qt/DialogServices.h"

#include <QDialog>
#include <QIcon>

#include <string>
#include <vector>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;

/// The main dialog (dialog 102) on Qt: the controls of the template, copied to and from the
/// shared state m_state, whose commands hold the dialog's behaviour. A Process run goes on a
/// worker thread; meanwhile "Complete" reads "Cancel", and Cancel, Escape and every close
/// request ask the run to stop instead of closing.
class CConverterDlg : public QDialog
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
    /// Commands 16 to 31 open the About box; the rest get the default handling.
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
    /// A drop on the report list: the dropped files and the reports in dropped folders.
    void OnDropReports(const std::vector<std::string>& droppedPaths);
    /// True while a Process run is going.
    bool IsRunning() const { return m_worker.IsRunning(); }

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
    void ShowNaming();
    void PlaceAll();
    void SetRunning(bool running);
    void ShowProgress(std::size_t done, std::size_t total);
    void OnRunFinished();

    DialogServices m_services;
    CBatchWorker m_worker;
    QAbstractButton* m_buttonComplete = nullptr;
    QLabel* m_staticProgress = nullptr;
    QProgressBar* m_progressBatch = nullptr;
    std::size_t m_nTotal = 0; ///< reports of the run going on
    unsigned m_nRun = 0;      ///< counts the runs, so a late timer knows its own
    bool m_bInitialised = false;
};

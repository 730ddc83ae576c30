#pragma once

#include "DialogServices.h"

#include <QDialog>
#include <QIcon>

#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;

/// System command of the About box; the four low bits of a system command are the platform's.
inline constexpr unsigned kSysCommandAbout = 0x0010;

/// The main dialog (dialog 102): the report list, the report and database folders, the
/// naming choice, and the commands Process, Complete, Browse and DB Path.
class CConverterDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CConverterDlg(DialogServices services = {}, QWidget* parent = nullptr);

    QListWidget* m_listReports = nullptr;      ///< control 1000: the reports, in list order
    QLineEdit* m_editDatabasePath = nullptr;   ///< control 1005
    std::string m_strEditPath;                 ///< report folder, text of control 1002
    std::string m_strDatabasePath;             ///< database folder, text of control 1005
    int m_bUseDimensionName = 1;               ///< non-zero: "Dimension"; 0: "FeatureName"
    QRadioButton* m_radioDimension = nullptr;   ///< control 1003
    QRadioButton* m_radioFeatureName = nullptr; ///< control 1004
    QIcon m_hIcon;                             ///< icon 128

    /// Binds the control members (at the first call) and moves the two folder texts between
    /// the edits and the members: from the controls when fromControls, else towards them.
    bool ExchangeData(bool fromControls);
    /// Shows the members in the controls, sets the icon and the radio buttons.
    bool OnDialogInit();
    /// Commands 16 to 31 open the About box; the rest get the default handling.
    void OnSystemCommand(unsigned id, int param);
    void OnDimension();
    void OnFeatureName();
    /// Process: takes the edit fields' texts, then runs the batch. Never closes the dialog.
    void OnProcess();
    /// Complete: takes the edit fields' texts, then ends the dialog with 2.
    void OnComplete();
    /// Converts the listed reports into the import file and shows how it went.
    void RunBatch();
    void OnBrowse();
    void OnDbPath();
    void OnHelp();
    /// A drop on the report list: a Browse that chose the dropped files that exist.
    void OnDropReports(const QStringList& droppedPaths);

    void accept() override;  // command 1
    void reject() override;  // command 2: Complete, Escape and every close request

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#endif

private:
    void ApplyReportSelection(const std::vector<std::string>& chosenPaths);
    void PlaceAll();
    void ShowProgress(std::size_t done, std::size_t total);

    DialogServices m_services;
    QProgressBar* m_progressBatch = nullptr;
    bool m_bInitialised = false;
    bool m_bRunning = false;
};

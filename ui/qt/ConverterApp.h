#pragma once

#include "dialog/ReportHandover.h"
#include "ui/qt/DialogServices.h"
#include "ui/qt/TerminationSignals.h"

#include <string>
#include <utility>
#include <vector>

/// The application: reads the settings, runs the main dialog, and writes the settings back.
class CConverterApp
{
public:
    /// The program's own: the real file dialogs, message boxes and batch run, and settings
    /// filed under the running executable's name (RunningApplicationName).
    CConverterApp();
    /// With replaced services and the application name the settings are filed under.
    CConverterApp(DialogServices services, std::string applicationName);

    /// Reports given at start: the dialog comes up with them listed and their folder as the
    /// report folder, as if they had been dropped onto the list. When none of them gives a
    /// report, the user is told why before the dialog comes up with the stored values; when
    /// some of them give none, the user is told which.
    void SetStartReports(std::vector<std::string> reports) { m_startReports = std::move(reports); }

    /// Termination signals end the program as Complete does, once a run going on has been
    /// stopped and has cleaned up (and at once when one came before the dialog): every event
    /// loop is left, the settings are written, and StartUp returns. The object must outlive
    /// StartUp.
    void SetTerminationSignals(CTerminationSignals* termination) { m_pTermination = termination; }

    /// Reports that later starts of the program hand over join the dialog's list (see
    /// CConverterDlg::SetReportInbox). The inbox must outlive StartUp.
    void SetReportInbox(CReportInbox* inbox) { m_pInbox = inbox; }

    /// Runs the whole program: settings in, the dialog, settings out.
    void StartUp();

private:
    CTerminationSignals* m_pTermination = nullptr;
    CReportInbox* m_pInbox = nullptr;
    DialogServices m_services;
    std::string m_strApplicationName;
    std::vector<std::string> m_startReports;
};

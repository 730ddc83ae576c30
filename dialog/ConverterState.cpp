#include "dialog/ConverterState.h"

#include "dialog/ReportDrop.h"

void CConverterState::ApplyReportSelection(const std::vector<std::string>& chosenPaths)
{
    if (chosenPaths.empty())
        return;
    ApplyReportSelection(DescribeSelection(chosenPaths));
}

void CConverterState::ApplyReportSelection(const ReportSelection& selection)
{
    std::vector<std::string> paths = SelectedPaths(selection);
    if (paths.empty())
        return;
    m_listReports = std::move(paths);
    m_strEditPath = ReportFolderOf(selection);
}

void CConverterState::ApplyDatabaseFile(const std::string& chosenFile)
{
    if (chosenFile.empty())
        return;
    m_strDatabasePath = DatabaseFolderOf(chosenFile);
}

std::optional<DialogMessage> CConverterState::ApplyDrop(const std::vector<std::string>& droppedPaths)
{
    const DroppedReports dropped = ReportsOfDrop(droppedPaths);
    if (dropped.reports.empty())
        return MessageOfEmptyDrop(dropped);
    ApplyReportSelection(dropped.reports);
    return std::nullopt;
}

BatchRequest CConverterState::MakeRequest() const
{
    BatchRequest request;
    request.reportPaths = m_listReports;
    request.reportFolder = m_strEditPath;
    request.databaseFolder = m_strDatabasePath;
    request.naming = Naming();
    return request;
}

DialogMessage CConverterState::Process(const BatchRunner& run, const BatchProgress& progress) const
{
    return RunAndTell(run, MakeRequest(), progress);
}

/*
 * Turns the answers of file dialogs, drops and list commands into changes of the report list and
 * the two folders, and packs these into the request for a run. Chosen paths are first brought into
 * the form of a ReportSelection, so both kinds of answer take the same way; drops go through
 * TakeDropped instead. Each way in checks that it has reports before it touches a member, so an
 * empty answer leaves list and folder as they were.
 */
#include "dialog/ConverterState.h"

#include "dialog/ReportDrop.h"

#include <algorithm>
#include <iterator>
#include <utility>

void CConverterState::ApplyReportSelection(const std::vector<std::string>& chosenPaths)
{
    if (chosenPaths.empty())
        return;
    ApplyReportSelection(DescribeSelection(chosenPaths));
}

// The paths are built before any member changes, and list and folder are then set together, so the
// folder belongs to the new list.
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

void CConverterState::AppendReportSelection(const std::vector<std::string>& chosenPaths)
{
    if (chosenPaths.empty())
        return;
    AppendReportSelection(DescribeSelection(chosenPaths));
}

void CConverterState::AppendReportSelection(const ReportSelection& selection)
{
    std::vector<std::string> paths = SelectedPaths(selection);
    if (paths.empty())
        return;
    // With nothing listed there is no folder to keep, so the selection is applied as a
    // replacement, which sets the folder too.
    if (m_listReports.empty())
    {
        ApplyReportSelection(selection);
        return;
    }
    m_listReports.insert(m_listReports.end(), std::make_move_iterator(paths.begin()),
                         std::make_move_iterator(paths.end()));
}

// Entries are marked first and moved afterwards, so all positions refer to the list as it was on
// entry. With A B C D E and positions 3, 1, 1, 9, the 9 is skipped, A C E remain and the result is
// 1, which is now C. Removing only position 4 gives min(4, 3) = 3, the new last entry.
std::optional<std::size_t> CConverterState::RemoveReports(const std::vector<std::size_t>& positions)
{
    std::vector<bool> removed(m_listReports.size(), false);
    std::size_t first = m_listReports.size();
    for (const std::size_t position : positions)
    {
        if (position < removed.size())
        {
            removed[position] = true;
            first = std::min(first, position);
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_listReports.size(); ++i)
    {
        if (removed[i])
            continue;
        // Entries before the first gap stay put; moving a string onto itself could lose its text.
        if (kept != i)
            m_listReports[kept] = std::move(m_listReports[i]);
        ++kept;
    }
    // Has to be taken before the resize, after which both sizes are equal.
    const bool anyRemoved = kept < m_listReports.size();
    m_listReports.resize(kept);
    if (!anyRemoved || m_listReports.empty())
        return std::nullopt;
    // The list is not empty here, so the subtraction cannot wrap around.
    return std::min(first, m_listReports.size() - 1);
}

std::optional<std::size_t> CConverterState::EditReportList(ReportListCommand command,
                                                           const std::vector<std::size_t>& selected)
{
    switch (command)
    {
    case ReportListCommand::Remove:
        return RemoveReports(selected);
    case ReportListCommand::ClearList:
        ClearReports();
        return std::nullopt;
    case ReportListCommand::AddReports: // the front end's file dialog
    case ReportListCommand::Preview:    // the front end's preview window; the list stays
    case ReportListCommand::History:    // the front end's history window; the list stays
        break;
    }
    return std::nullopt;
}

// The action a command calls must be set, since calling an empty std::function throws. showList is
// also called when Remove took nothing away, then without an entry to select.
void CConverterState::RunReportListCommand(ReportListCommand command, const std::vector<std::size_t>& selected,
                                           const ReportListActions& actions)
{
    switch (command)
    {
    case ReportListCommand::AddReports:
        actions.addReports();
        return;
    case ReportListCommand::Preview:
        actions.preview();
        return;
    case ReportListCommand::History:
        actions.history();
        return;
    case ReportListCommand::Remove:
    case ReportListCommand::ClearList:
        break;
    }
    actions.showList(EditReportList(command, selected));
}

std::optional<DialogMessage> CConverterState::ApplyDrop(const std::vector<std::string>& droppedPaths, ListChange change)
{
    const DroppedReports dropped = ReportsOfDrop(droppedPaths);
    if (!TakeDropped(dropped, change))
        return MessageOfEmptyDrop(dropped);
    return std::nullopt;
}

std::optional<DialogMessage> CConverterState::ApplyOpenedReports(const std::vector<std::string>& paths,
                                                                 ListChange change)
{
    const DroppedReports dropped = ReportsOfDrop(paths);
    // The result is not needed: the message is made from what the drop gave, whether or not the
    // list changed.
    TakeDropped(dropped, change);
    return MessageOfOpenedReports(dropped);
}

bool CConverterState::TakeDropped(const DroppedReports& dropped, ListChange change)
{
    if (dropped.reports.empty())
        return false;
    // Decided before the insert below, after which the list is no longer empty. Appending to an
    // empty list sets the folder; appending to three entries keeps it.
    const bool setsFolder = change == ListChange::Replace || m_listReports.empty();
    if (change == ListChange::Replace)
        m_listReports.clear();
    m_listReports.insert(m_listReports.end(), dropped.reports.begin(), dropped.reports.end());
    if (setsFolder)
        m_strEditPath =
            dropped.firstFolder.empty() ? ReportFolderOf(DescribeSelection(dropped.reports)) : dropped.firstFolder;
    return true;
}

BatchRequest CConverterState::MakeRequest() const
{
    BatchRequest request;
    request.reportPaths = m_listReports;
    request.reportFolder = m_strEditPath;
    request.databaseFolder = m_strDatabasePath;
    request.naming = Naming();
    request.reading = Reading();
    request.readingFrom = ChoiceSource::Settings;
    request.program = kProgramCaption; // the dialog program, as the run log names it
    return request;
}

// Changes no member; the run gets a request built from them at this moment.
DialogMessage CConverterState::Process(const BatchRunner& run, const BatchProgress& progress) const
{
    return RunAndTell(run, MakeRequest(), progress);
}

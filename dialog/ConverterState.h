#pragma once

// The main dialog's state and what its commands do to it, with no toolkit: both front ends
// keep one CConverterState, copy the edit fields into it before each command (the exchange
// from the controls) and show it again afterwards (the exchange towards the controls). Which
// of the members a command changed is in its comment, so a front end updates only those.

#include "dialog/BatchRunner.h"
#include "dialog/DialogMessage.h"
#include "dialog/FileSelection.h"
#include "dialog/ReportDrop.h"
#include "dialog/ReportListMenu.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The stored value of "UseDimensionName" when nothing is stored, and so the naming choice of
/// a first start: "FeatureName".
inline constexpr int kDefaultUseDimensionName = 0;

/// The naming choice that the stored "UseDimensionName" value means: any non-zero value is
/// "Dimension", 0 is "FeatureName". The one place where the stored value becomes the run's.
constexpr NamingChoice NamingOf(int useDimensionName)
{
    return useDimensionName != 0 ? NamingChoice::Dimension : NamingChoice::FeatureName;
}

/// Whether new reports take the list's place (Browse, a plain drop) or join its end ("Add
/// reports...", a drop with Ctrl held).
enum class ListChange
{
    Replace,
    Append,
};

/// What a front end does for the report list's commands that need its windows, and how it
/// shows the list after Remove or Clear list (`next`: the entry to select, see RemoveReports).
struct ReportListActions
{
    std::function<void()> addReports; ///< "Add reports...": Browse's file dialog, appending
    std::function<void()> preview;    ///< "Preview records...": the preview of the selection
    std::function<void()> history;    ///< "History of this folder...": the report folder's runs
    std::function<void(std::optional<std::size_t> next)> showList;
};

/// The main dialog's members, in the form the settings store keeps them, and the dialog's
/// commands on them.
class CConverterState
{
public:
    std::vector<std::string> m_listReports; ///< control 1000: the reports as full paths, in list order
    std::string m_strEditPath;              ///< control 1002: the report folder; the import file goes here
    std::string m_strDatabasePath;          ///< control 1005: the database folder
    /// "UseDimensionName" exactly as stored: non-zero is "Dimension" (see NamingOf). Kept as read,
    /// so a stored 5 is written back as 5 unless the user picks a choice.
    int m_bUseDimensionName = kDefaultUseDimensionName;
    /// The reading choices exactly as stored ("FillByName", "DecimalComma", "DecodeNames"):
    /// non-zero chooses, 0 (the default) reads as established. Kept as read, as above.
    int m_bFillByName = 0;
    int m_bDecimalComma = 0;
    int m_bDecodeNames = 0;

    /// The reading choices the settings give a run (a station file or command line may override
    /// them).
    ReadingChoices Reading() const
    {
        return {m_bFillByName != 0 ? FillChoice::ByName : FillChoice::ByPosition, m_bDecimalComma != 0,
                m_bDecodeNames != 0};
    }

    /// The naming choice the radio buttons show and a run uses.
    NamingChoice Naming() const { return NamingOf(m_bUseDimensionName); }
    /// "Dimension" clicked: m_bUseDimensionName becomes 1.
    void OnDimension() { m_bUseDimensionName = 1; }
    /// "FeatureName" clicked: m_bUseDimensionName becomes 0.
    void OnFeatureName() { m_bUseDimensionName = 0; }

    /// Browse answered with these full paths, in the dialog's order (nothing for Cancel, which
    /// changes nothing). Replaces m_listReports and sets m_strEditPath to the path name less
    /// the file title: one file gives its folder with the separator, several their folder.
    void ApplyReportSelection(const std::vector<std::string>& chosenPaths);
    /// The same for an answer already in the classic form (a native dialog's buffer).
    void ApplyReportSelection(const ReportSelection& selection);

    /// DB Path answered with this file (nothing for Cancel). Sets m_strDatabasePath to its
    /// folder with the trailing separator; the file's name is dropped.
    void ApplyDatabaseFile(const std::string& chosenFile);

    /// "Add reports..." answered with these full paths: they are appended to m_listReports, in
    /// the dialog's order. The report folder stays where the list already was; only an empty
    /// list takes it from the chosen files, as Browse does.
    void AppendReportSelection(const std::vector<std::string>& chosenPaths);
    /// The same for an answer already in the classic form.
    void AppendReportSelection(const ReportSelection& selection);

    /// "Remove": the entries at these positions of m_listReports go (positions out of range and
    /// repeated ones are ignored); the others keep their order. The report folder stays. The
    /// result is the entry to select next, so that Delete can go on: the one that took the
    /// first removed entry's place, or the last one; nothing when nothing was removed or the
    /// list is empty.
    std::optional<std::size_t> RemoveReports(const std::vector<std::size_t>& positions);
    /// "Clear list": m_listReports becomes empty. The report folder stays.
    void ClearReports() { m_listReports.clear(); }
    /// Remove (of the entries at `selected`) or Clear list, from the list's menu or keys; the
    /// result is the entry to select next (see RemoveReports). "Add reports..." needs the
    /// user's choice first (AppendReportSelection) and changes nothing here.
    std::optional<std::size_t> EditReportList(ReportListCommand command, const std::vector<std::size_t>& selected);
    /// A command of the report list's menu or keys, on the entries at `selected`: the list's
    /// own edits here (EditReportList, then actions.showList), the others by `actions`.
    void RunReportListCommand(ReportListCommand command, const std::vector<std::size_t>& selected,
                              const ReportListActions& actions);

    /// Files and folders dropped onto the report list: a Browse that chose the dropped files
    /// and the reports inside the dropped folders (see ReportsOfDrop), or, with
    /// ListChange::Append (Ctrl held), an "Add reports..." of them. A dropped folder that gave
    /// reports is the report folder itself (the first one, when several were dropped). When
    /// the drop gives no report, nothing changes and the result is what to tell the user.
    std::optional<DialogMessage> ApplyDrop(const std::vector<std::string>& droppedPaths,
                                           ListChange change = ListChange::Replace);
    /// Reports the program was opened with (its command line, or another start of it that
    /// handed them over), taken as ApplyDrop takes a drop; but the result names every path that
    /// gave no report (missing, not a regular file, a folder without reports), also when the
    /// others gave some, since nobody saw these paths before they came.
    std::optional<DialogMessage> ApplyOpenedReports(const std::vector<std::string>& paths,
                                                    ListChange change = ListChange::Replace);

    /// The request a Process run makes of the members: the list in order, both folders, the
    /// naming choice of m_bUseDimensionName and the reading choices of the settings.
    BatchRequest MakeRequest() const;

    /// Process in one go, for a front end without a worker thread and for tests: runs the
    /// request and returns what to show (a run that throws gives a warning, never a crash).
    DialogMessage Process(const BatchRunner& run, const BatchProgress& progress = {}) const;

private:
    /// The reports of a drop into the list (see ApplyDrop); false, and nothing changes, for none.
    bool TakeDropped(const DroppedReports& dropped, ListChange change);
};

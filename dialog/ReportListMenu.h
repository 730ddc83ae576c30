#pragma once

// The report list's context menu (a right click, the Menu key, Shift+F10 on the list), the
// same in both front ends: its commands in the order shown, their texts, and when each can be
// used. What each command does is CConverterState's (RemoveReports, ClearReports,
// AppendReportSelection); Preview records... opens CPreviewModel's table.

#include <array>
#include <cstddef>
#include <string_view>

/// The commands of the menu. Their numbers serve as the menu items' identifiers on Windows;
/// they lie above the dialog's control identifiers. "Add reports..." uses the file dialog of
/// Browse.
enum class ReportListCommand
{
    Remove = 2001,     ///< the selected entries leave the list (also the Delete key)
    ClearList = 2002,  ///< every entry leaves the list
    AddReports = 2003, ///< a Browse whose reports join the end of the list
    Preview = 2004,    ///< the selected entries' records in a table (also a double-click or Enter)
    History = 2005,    ///< the runs of the report folder's run log, read-only
};

struct ReportListMenuItem
{
    ReportListCommand command;
    std::string_view text;     ///< the item's text, with "&" before its access key
    std::string_view shortcut; ///< the key shown beside the text; empty for none
};

inline constexpr std::array<ReportListMenuItem, 5> kReportListMenu{{
    {ReportListCommand::Preview, "&Preview records...", "Enter"},
    {ReportListCommand::Remove, "&Remove", "Del"},
    {ReportListCommand::ClearList, "&Clear list", ""},
    {ReportListCommand::AddReports, "&Add reports...", ""},
    {ReportListCommand::History, "&History of this folder...", ""},
}};

/// Whether the command can be used now, for a list of `count` entries of which `selected`
/// are selected: Remove and Preview records... need a selection, Clear list an entry, Add
/// reports... and History of this folder... nothing.
constexpr bool IsReportListCommandEnabled(ReportListCommand command, std::size_t count, std::size_t selected)
{
    switch (command)
    {
    case ReportListCommand::Remove:
    case ReportListCommand::Preview:
        return selected > 0;
    case ReportListCommand::ClearList:
        return count > 0;
    case ReportListCommand::AddReports:
    case ReportListCommand::History:
        return true;
    }
    return false;
}

/// Where a menu opened from the keyboard starts: its first entry that can be used now, so that
/// Enter takes it at once (Add reports... can always be used, so there is one).
constexpr std::size_t FirstEnabledReportListEntry(std::size_t count, std::size_t selected)
{
    for (std::size_t i = 0; i < kReportListMenu.size(); ++i)
    {
        if (IsReportListCommandEnabled(kReportListMenu[i].command, count, selected))
            return i;
    }
    return 0;
}

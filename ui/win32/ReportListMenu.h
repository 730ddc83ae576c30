#pragma once

#include "dialog/ReportListMenu.h"

#include <windows.h>

#include <cstddef>
#include <optional>

/// The report list's context menu, built from the shared table: each item's identifier is its
/// command's number, its text the table's with the shortcut after a tab, and it is greyed
/// where IsReportListCommandEnabled says so for a list of count entries with selected ones
/// selected. The caller destroys it.
HMENU CreateReportListMenu(std::size_t count, std::size_t selected);

/// Shows that menu at the screen point over owner and gives the chosen command; nothing when
/// the menu was closed without a choice. Opened from the keyboard (byKeyboard), it starts on
/// its first entry that can be used, so Enter takes it at once.
std::optional<ReportListCommand> ChooseReportListCommand(HWND owner, POINT screen, std::size_t count,
                                                         std::size_t selected, bool byKeyboard = false);

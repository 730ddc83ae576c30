#pragma once

#include "dialog/HistoryTable.h"

#include <windows.h>

#include <string>

/// Identifiers of the history window's controls.
inline constexpr int kIdHistoryPath = 1200;
inline constexpr int kIdHistoryNote = 1201;
inline constexpr int kIdHistoryRuns = 1202;    ///< list view: one row a run, newest first
inline constexpr int kIdHistoryReports = 1203; ///< list view: the reports of the selected run

/// The history window over `owner`, not modal, for the tests: two read-only list views in
/// report view filled from `table` (which must outlive the window), the log's path and the
/// table's note above them, and "Close". The first run is selected; the caller destroys it.
HWND CreateHistoryDialog(HWND owner, const CHistoryTable& table, const std::string& logPath);

/// Shows the history of the report folder, modal over `owner`, until the user closes it.
void ShowFolderHistory(HWND owner, const std::string& reportFolder);

#pragma once

#include "dialog/RunFindings.h"

#include <windows.h>

#include <functional>

/// Identifiers of the findings window's controls; Cancel is IDCANCEL.
inline constexpr int kIdFindingsHeadline = 1300;
inline constexpr int kIdFindingsText = 1301; ///< read-only multiline edit: the ranked reports
inline constexpr int kIdFindingsWaiting = 1302;
inline constexpr int kIdFindingsChoices = 1303;
inline constexpr int kIdFindingsReplace = 1304;
inline constexpr int kIdFindingsAppend = 1305;

/// Asks what becomes of a run's new records; replaceable so that tests can answer it.
using FindingsAsker = std::function<RunDecision(HWND owner, const RunFindings& findings)>;

/// The findings window over `owner`, not modal, for the tests: the same window AskFindings
/// shows, which the caller destroys. `findings` need only live while it is made.
HWND CreateFindingsDialog(HWND owner, const RunFindings& findings);

/// Shows the findings window, modal over `owner`, and gives the user's choice: Cancel, which
/// has the focus and is the default button, for Enter, Escape and the close box.
RunDecision AskFindings(HWND owner, const RunFindings& findings);

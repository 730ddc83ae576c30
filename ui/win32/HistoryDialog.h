#pragma once

#include "dialog/DialogQuestion.h"
#include "dialog/HistoryTable.h"
#include "dialog/RestoreRunner.h"
#include "ui/win32/MessagePresenter.h"

#include <windows.h>

#include <functional>
#include <string>

/// Identifiers of the history window's controls.
inline constexpr int kIdHistoryPath = 1200;
inline constexpr int kIdHistoryNote = 1201;
inline constexpr int kIdHistoryRuns = 1202;    ///< list view: one row a run, newest first
inline constexpr int kIdHistoryReports = 1203; ///< list view: the reports of the selected run
inline constexpr int kIdHistoryPutBack = 1204; ///< "Put back...": the selected run's replaced file

/// Asks a question modally over owner; true for its confirming button. Tests replace it.
using QuestionAsker = std::function<bool(HWND owner, const DialogQuestion& question)>;

/// A message box with OK and Cancel, Cancel the default, OK standing for the question's
/// confirming button (whose face the text names).
QuestionAsker DefaultQuestionAsker();

/// What the history window reaches outside itself. Tests replace them; the program uses the
/// defaults.
struct HistoryServices
{
    RestoreRunner restore = DefaultRestoreRunner();
    QuestionAsker ask = DefaultQuestionAsker();
    MessagePresenter presenter = DefaultMessagePresenter();
};

/// The history window over `owner`, not modal, for the tests: two read-only list views in
/// report view filled from the report folder's history, the log's path and the table's note
/// above them, "Put back..." and "Close". The first run is selected; the caller destroys it.
HWND CreateHistoryDialog(HWND owner, const std::string& reportFolder, HistoryServices services = {});

/// Shows the history of the report folder, modal over `owner`, until the user closes it.
void ShowFolderHistory(HWND owner, const std::string& reportFolder);

#pragma once

#include "dialog/BatchRunner.h"
#include "dialog/RunController.h"
#include "platform/UserLocale.h"
#include "ui/win32/FilePicker.h"
#include "ui/win32/FindingsDialog.h"
#include "ui/win32/HistoryDialog.h"
#include "ui/win32/MessagePresenter.h"
#include "ui/win32/ReadingDialog.h"

#include <chrono>
#include <functional>
#include <string>

/// What the main dialog reaches outside itself: the file dialogs, the message boxes and the
/// batch run. Tests replace them; the program uses the defaults.
struct DialogServices
{
    FilePicker picker = DefaultFilePicker();
    MessagePresenter presenter = DefaultMessagePresenter();
    BatchRunner runBatch = DefaultBatchRunner();
    /// The findings window of a run that asks before the report folder changes, modal.
    FindingsAsker decide = AskFindings;
    /// "History of this folder...": shows the report folder's history, modal.
    std::function<void(HWND owner, const std::string& reportFolder)> history = ShowFolderHistory;
    /// "Reading...": the reading choices' window, modal; true for OK, with the checks given back.
    std::function<bool(HWND owner, ReadingSettings& settings)> chooseReading = ChooseReadingByDialog;
    /// How "Save as CSV..." writes the table: the user's locale's separator and decimal mark.
    CsvFormat csvFormat = UserCsvFormat();
    /// A run that lasts longer than this shows its progress in the dialog.
    std::chrono::milliseconds progressDelay = kDefaultProgressDelay;
};

#pragma once

// The two file dialogs of the main dialog, "Browse" and "DB Path", behind replaceable
// callbacks: the program uses GetOpenFileNameW, tests queue answers.

#include "dialog/PickerAnswer.h"

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>

/// Characters of the file-name buffer of "Browse": room for thousands of report names.
inline constexpr std::size_t kReportSelectionBytes = 256 * 1024;
/// Characters of the file-name buffer of "DB Path": the longest path the system takes.
inline constexpr std::size_t kDatabaseFileBytes = 32768;

/// The file dialogs. Each runs modally over owner.
struct FilePicker
{
    /// "Browse": one or more reports, opening in initialFolder.
    std::function<PickerAnswer(HWND owner, const std::string& initialFolder)> chooseReports;
    /// "DB Path": one file of the database, opening in databaseFolder, which also stands in
    /// the file-name field.
    std::function<PickerAnswer(HWND owner, const std::string& databaseFolder)> chooseDatabaseFile;
    /// "Save as CSV..." of the preview: where to write, offering `suggestedName`; the full
    /// path in UTF-8, empty when the user cancelled. Left empty, the save dialog is asked.
    std::function<std::string(HWND owner, const std::string& suggestedName)> chooseCsvFile;
};

/// The system's save dialog for a CSV file; an existing file is replaced only after asking.
std::string ChooseCsvFileByDialog(HWND owner, const std::string& suggestedName);

/// The system's open-file dialogs with the report and database filters and titles.
FilePicker DefaultFilePicker();

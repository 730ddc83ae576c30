#pragma once

#include "dialog/PickerAnswer.h"

#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;
class QWidget;

/// The file dialogs of "Browse" and "DB Path", replaceable so that tests can give the answers.
struct FilePicker
{
    /// Existing report files, chosen in the order the dialog reports them; a cancel, or why
    /// the dialog gave no choice. initialFolder is where the dialog opens.
    std::function<PickerAnswer(QWidget* owner, const QString& initialFolder)> chooseReports;
    /// One existing file of the database, or a cancel, or why the dialog gave no choice.
    std::function<PickerAnswer(QWidget* owner, const QString& initialPath)> chooseDatabaseFile;
    /// Where "Save as CSV..." of the preview writes, as a full path; empty when the user
    /// cancelled. suggestedPath is the name it offers. Left empty, the save dialog is asked.
    std::function<QString(QWidget* owner, const QString& suggestedPath)> chooseCsvFile;
};

enum class PickerKind
{
    Reports,
    DatabaseFile,
};

/// Sets up an open-file dialog for `kind`: its title, existing files only (several for reports), the
/// kind's filters with the first one preset and matching that ignores case, and the folder
/// where it opens.
void ConfigureOpenFileDialog(QFileDialog& dialog, PickerKind kind, const QString& initialPath);

/// The save dialog of "Save as CSV...": CSV files, a file that exists is replaced after asking.
QString ChooseCsvFileByDialog(QWidget* owner, const QString& suggestedPath);

/// The answer of "Browse" for the files a dialog chose (full paths as Qt gives them); none
/// is a cancel.
PickerAnswer AnswerOfChosenReports(const QStringList& chosen);
/// The answer of "DB Path" for the file a dialog chose; an empty one is a cancel.
PickerAnswer AnswerOfChosenFile(const QString& chosen);

/// The picker that asks the user through QFileDialog. QFileDialog says no more than chosen
/// or not, so its answers are a choice or a cancel.
FilePicker DefaultFilePicker();

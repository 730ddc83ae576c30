/*
 * Runs Qt's file dialogs and turns the user's choice into the program's own answers. Both open
 * dialogs take one path: the PickerKind selects the setup, the dialog runs modally, and its paths
 * become native strings before an answer is made of them. The CSV dialog hands back Qt's path
 * unconverted. A cancel travels as an empty list or string.
 */
#include "ui/qt/FilePicker.h"

#include "dialog/ControlTexts.h"
#include "dialog/FileFilters.h"
#include "ui/qt/TextConversion.h"

#include <QFileDialog>

#include <span>
#include <string>
#include <vector>

namespace
{
QStringList NameFilters(std::span<const FileFilter> filters)
{
    QStringList result;
    for (const FileFilter& filter : filters)
        result.append(ResourceText(QtNameFilter(filter)));
    return result;
}

QStringList RunDialog(QWidget* owner, PickerKind kind, const QString& initialPath)
{
    QFileDialog dialog(owner);
    ConfigureOpenFileDialog(dialog, kind, initialPath);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}
} // namespace

void ConfigureOpenFileDialog(QFileDialog& dialog, PickerKind kind, const QString& initialPath)
{
    const bool reports = kind == PickerKind::Reports;
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowTitle(ResourceText(reports ? kBrowseTitle : kDbPathTitle));
    dialog.setFileMode(reports ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // The patterns carry both cases of every letter; hiding them leaves the display texts.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    // The explicit spans give both branches one type, whatever the lengths of the two tables.
    const QStringList filters = NameFilters(reports ? std::span<const FileFilter>(kReportFilters)
                                                    : std::span<const FileFilter>(kDatabaseFilters));
    dialog.setNameFilters(filters);
    // front() needs an entry, so neither filter table may be empty.
    dialog.selectNameFilter(filters.front());
    if (!initialPath.isEmpty())
        dialog.setDirectory(initialPath); // a missing folder leaves the dialog's own choice
}

QString ChooseCsvFileByDialog(QWidget* owner, const QString& suggestedPath)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setWindowTitle(QStringLiteral("Save as CSV"));
    dialog.setNameFilters({QStringLiteral("CSV (*.csv)"), QStringLiteral("All Files (*)")});
    // Completes a name typed without an extension: "run" comes back as "run.csv".
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(suggestedPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

PickerAnswer AnswerOfChosenReports(const QStringList& chosen)
{
    std::vector<std::string> paths;
    for (const QString& path : chosen)
        paths.push_back(NativePathFromQt(path));
    // The vector of std::string selects the overload for native paths; passing `chosen` here would
    // recurse without end.
    return AnswerOfChosenReports(paths);
}

PickerAnswer AnswerOfChosenFile(const QString& chosen)
{
    return AnswerOfChosenFile(NativePathFromQt(chosen));
}

FilePicker DefaultFilePicker()
{
    // The order is that of FilePicker's fields. The first two lambdas have the same signature, so
    // swapping them would still compile and exchange the dialogs.
    return {
        [](QWidget* owner, const QString& initialFolder) {
            return AnswerOfChosenReports(RunDialog(owner, PickerKind::Reports, initialFolder));
        },
        [](QWidget* owner, const QString& initialPath) {
            const QStringList chosen = RunDialog(owner, PickerKind::DatabaseFile, initialPath);
            // front() is undefined on an empty list, so a cancel goes on as an empty QString.
            return AnswerOfChosenFile(chosen.isEmpty() ? QString() : chosen.front());
        },
        ChooseCsvFileByDialog,
    };
}

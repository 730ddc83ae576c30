#pragma once

#include "dialog/HistoryTable.h"

#include <QDialog>

class QTableWidget;

/// The history of a report folder on Qt: a read-only table of its runs, newest first, and
/// under it the reports of the run selected, with the table's note above them.
class CHistoryDialog : public QDialog
{
    Q_OBJECT

public:
    CHistoryDialog(CHistoryTable table, const std::string& logPath, QWidget* parent = nullptr);

    QTableWidget* m_tableRuns = nullptr;
    QTableWidget* m_tableReports = nullptr;

private:
    /// Fills the reports' table with those of the run in this row of the runs' table.
    void ShowReportsOf(int run);

    CHistoryTable m_table;
};

/// Shows the history of the report folder, modal over `owner`, until the user closes it.
void ShowFolderHistory(QWidget* owner, const std::string& reportFolder);

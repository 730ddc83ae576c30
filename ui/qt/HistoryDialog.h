#pragma once

#include "dialog/HistoryController.h"
#include "ui/qt/MessagePresenter.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

/// The history of a report folder on Qt: a read-only table of its runs, newest first, with what
/// each replaced, and under it the reports of the run selected, with the table's note above
/// them; "Put back..." puts the selected run's replaced file back.
class CHistoryDialog : public QDialog, private IHistoryView
{
    Q_OBJECT

public:
    CHistoryDialog(const std::string& reportFolder, QWidget* parent = nullptr,
                   RestoreRunner restore = DefaultRestoreRunner(), QuestionAsker ask = DefaultQuestionAsker(),
                   MessagePresenter presenter = DefaultMessagePresenter());

    /// While a put-back goes on, the window stays.
    void reject() override;

    QTableWidget* m_tableRuns = nullptr;
    QTableWidget* m_tableReports = nullptr;
    QPushButton* m_buttonPutBack = nullptr;
    QPushButton* m_buttonClose = nullptr;

private:
    void ShowTable(std::optional<std::size_t> selected) override;
    void ShowPutBack(bool enabled, bool busy) override;
    bool Ask(const DialogQuestion& question) override;
    void Present(const DialogMessage& message) override;
    std::function<void()> PutBackHandOff() override;

    /// Fills the reports' table with those of the run in this row of the runs' table.
    void ShowReportsOf(int run);

    QuestionAsker m_ask;
    MessagePresenter m_presenter;
    QLabel* m_labelNote = nullptr;
    CHistoryController m_controller; ///< last: it waits for a put-back before the rest goes
};

/// Shows the history of the report folder, modal over `owner`, until the user closes it.
void ShowFolderHistory(QWidget* owner, const std::string& reportFolder);

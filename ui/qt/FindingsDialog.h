#pragma once

#include "dialog/RunFindings.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

/// The findings window on Qt: what a run found, before the report folder changes, and the
/// choice of what becomes of the new records. Cancel has the focus and is the default button,
/// so that Enter, Escape and closing the window change nothing.
class CFindingsDialog : public QDialog
{
    Q_OBJECT

public:
    CFindingsDialog(const RunFindings& findings, QWidget* parent = nullptr);

    /// The choice the window was closed with; Cancel however it was closed but by a button.
    RunDecision Decision() const { return m_decision; }

    QLabel* m_labelHeadline = nullptr;
    QPlainTextEdit* m_textFindings = nullptr;
    QLabel* m_labelWaiting = nullptr;
    QPushButton* m_buttonReplace = nullptr;
    QPushButton* m_buttonAppend = nullptr;
    QPushButton* m_buttonCancel = nullptr;

private:
    RunDecision m_decision = RunDecision::Cancel;
};

/// Asks what becomes of a run's new records; replaceable so that tests can answer it.
using FindingsAsker = std::function<RunDecision(QWidget* owner, const RunFindings& findings)>;

/// Shows the findings window, modal over `owner`, and gives the user's choice.
RunDecision AskFindings(QWidget* owner, const RunFindings& findings);

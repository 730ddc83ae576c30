// The findings window on Qt, filled from the shared words: the headline, the ranked reports in
// a read-only text box, what the waiting import file holds, what each choice does, and the
// three buttons. The text box ignores Enter, so that Enter reaches the default button, Cancel.
#include "ui/qt/FindingsDialog.h"

#include "ui/qt/TextConversion.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}
} // namespace

CFindingsDialog::CFindingsDialog(const RunFindings& findings, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dialogFindings"));
    setWindowTitle(ResourceText(kFindingsCaption));
    auto* layout = new QVBoxLayout(this);

    // The words are the system's bytes (paths) and the program's ASCII, read as paths are.
    m_labelHeadline = NewLabel(this, "labelFindingsHeadline", PathToQt(findings.headline));
    QFont bold = m_labelHeadline->font();
    bold.setBold(true);
    m_labelHeadline->setFont(bold);
    layout->addWidget(m_labelHeadline);

    m_textFindings = new QPlainTextEdit(PathToQt(findings.Text()), this);
    m_textFindings->setObjectName(QStringLiteral("textFindings"));
    m_textFindings->setReadOnly(true);
    m_textFindings->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_textFindings->setTabChangesFocus(true);
    layout->addWidget(m_textFindings, 1);

    m_labelWaiting = NewLabel(this, "labelFindingsWaiting", PathToQt(findings.waiting));
    layout->addWidget(m_labelWaiting);
    layout->addWidget(NewLabel(this, "labelFindingsChoices", ResourceText(kFindingsChoicesText)));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const auto button = [&](const char* name, std::string_view caption, RunDecision decision) {
        auto* push = new QPushButton(ResourceText(caption), this);
        push->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(push);
        connect(push, &QPushButton::clicked, this, [this, decision] {
            m_decision = decision;
            done(decision == RunDecision::Cancel ? QDialog::Rejected : QDialog::Accepted);
        });
        return push;
    };
    m_buttonReplace = button("buttonReplace", kReplaceCaption, RunDecision::Replace);
    m_buttonAppend = button("buttonAppend", kAppendCaption, RunDecision::Append);
    m_buttonCancel = button("buttonCancel", kKeepCaption, RunDecision::Cancel);
    m_buttonAppend->setEnabled(findings.canAppend);
    m_buttonCancel->setDefault(true);
    layout->addLayout(buttons);

    setTabOrder(m_textFindings, m_buttonReplace);
    setTabOrder(m_buttonReplace, m_buttonAppend);
    setTabOrder(m_buttonAppend, m_buttonCancel);
    resize(640, 440);
    m_buttonCancel->setFocus();
}

RunDecision AskFindings(QWidget* owner, const RunFindings& findings)
{
    CFindingsDialog dialog(findings, owner);
    // The run's busy cursor stands over the dialog; the window waits for the user, not the run.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    dialog.exec();
    QApplication::restoreOverrideCursor();
    return dialog.Decision();
}

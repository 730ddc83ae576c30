// The history window on Qt, filled from the shared table model: two read-only tables, one row
// a run and one row a report of the selected run, "Put back..." and "Close". What Put back does,
// and when it can, is the shared controller's; this file shows it.
#include "ui/qt/HistoryDialog.h"

#include "dialog/PutBackTexts.h"
#include "ui/qt/TextConversion.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// The column count comes from the length of the heading array, so headings and columns always
// agree. The table starts with no rows; the caller sets the row count before filling cells. parent
// owns the table and deletes it.
template <std::size_t N>
QTableWidget* NewTable(QWidget* parent, const char* name, const std::array<std::string_view, N>& columns)
{
    auto* table = new QTableWidget(0, static_cast<int>(N), parent);
    table->setObjectName(QString::fromLatin1(name));
    QStringList headers;
    for (const std::string_view column : columns)
        headers << ResourceText(column);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

/// How many report rows the reports' table shows at the least.
constexpr int kReportRowsShown = 8;

/// The width of the table's columns side by side, with its frame and scroll bar.
int ColumnsWidth(const QTableWidget& table)
{
    return table.horizontalHeader()->length() + 2 * table.frameWidth() + table.verticalScrollBar()->sizeHint().width();
}

// The row must exist already: QTableWidget takes ownership of an item only when its place lies
// inside the table. An item that stood there before is deleted.
void SetCell(QTableWidget* table, int row, int column, const std::string& text)
{
    // Paths and names are the log's bytes; they are shown as the system names files.
    table->setItem(row, column, new QTableWidgetItem(PathToQt(text)));
}
} // namespace

CHistoryDialog::CHistoryDialog(const std::string& reportFolder, QWidget* parent, RestoreRunner restore,
                               QuestionAsker ask, MessagePresenter presenter)
    : QDialog(parent), m_ask(std::move(ask)), m_presenter(std::move(presenter)),
      m_controller(*this, reportFolder, std::move(restore))
{
    setObjectName(QStringLiteral("dialogHistory"));
    setWindowTitle(ResourceText(kHistoryCaption));
    auto* layout = new QVBoxLayout(this);
    auto* path = new QLabel(PathToQt(m_controller.LogPath()), this);
    path->setObjectName(QStringLiteral("labelHistoryPath"));
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(path);
    m_labelNote = new QLabel(this);
    m_labelNote->setObjectName(QStringLiteral("labelHistoryNote"));
    m_labelNote->setWordWrap(true);
    layout->addWidget(m_labelNote);

    m_tableRuns = NewTable(this, "tableRuns", CHistoryTable::kRunColumns);
    // What a run replaced is one line, shown whole: a kept file's name is never wrapped at its
    // dots, and the table scrolls sideways where the window is narrower.
    m_tableRuns->setWordWrap(false);
    m_tableRuns->horizontalHeader()->setStretchLastSection(false);
    layout->addWidget(m_tableRuns, 1);

    // The reports of a run get as much room as the runs, and never less than eight rows.
    m_tableReports = NewTable(this, "tableReports", CHistoryTable::kReportColumns);
    m_tableReports->setMinimumHeight(m_tableReports->horizontalHeader()->sizeHint().height() +
                                     kReportRowsShown * m_tableReports->verticalHeader()->defaultSectionSize() +
                                     2 * m_tableReports->frameWidth());
    layout->addWidget(m_tableReports, 1);
    connect(m_tableRuns, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        ShowReportsOf(row);
        m_controller.OnRunSelected(row < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(row)));
    });

    auto* buttons = new QDialogButtonBox(this);
    m_buttonPutBack = buttons->addButton(ResourceText(kPutBackCaption), QDialogButtonBox::ActionRole);
    m_buttonPutBack->setObjectName(QStringLiteral("buttonPutBack"));
    m_buttonPutBack->setToolTip(
        ResourceText("Put the import file that the selected run replaced back as QASTOR11.TMP; the file it "
                     "holds now is kept"));
    m_buttonPutBack->setAutoDefault(false);
    m_buttonClose = buttons->addButton(QDialogButtonBox::Close);
    m_buttonClose->setObjectName(QStringLiteral("buttonClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_buttonPutBack, &QPushButton::clicked, this, [this] { m_controller.OnPutBack(); });
    layout->addWidget(buttons);
    m_controller.Open();

    // Wide enough for every column of both tables whole, as far as the screen allows.
    const int tables = std::max(ColumnsWidth(*m_tableRuns), ColumnsWidth(*m_tableReports));
    const QMargins margins = layout->contentsMargins();
    const int available = screen() != nullptr ? screen()->availableGeometry().width() * 9 / 10 : tables;
    resize(std::clamp(tables + margins.left() + margins.right(), 760, std::max(760, available)),
           std::max(560, sizeHint().height()));
}

void CHistoryDialog::reject()
{
    if (!m_controller.IsBusy())
        QDialog::reject();
}

void CHistoryDialog::ShowTable(std::optional<std::size_t> selected)
{
    const CHistoryTable& table = m_controller.Table();
    m_labelNote->setText(PathToQt(table.Note()));
    m_labelNote->setVisible(!table.Note().empty());
    {
        const QSignalBlocker quiet(m_tableRuns); // the selection is set once the rows are in
        m_tableRuns->setRowCount(0);
        m_tableRuns->setRowCount(static_cast<int>(table.RunCount()));
        for (std::size_t run = 0; run < table.RunCount(); ++run)
            for (std::size_t column = 0; column < CHistoryTable::kRunColumns.size(); ++column)
                SetCell(m_tableRuns, static_cast<int>(run), static_cast<int>(column), table.RunCell(run, column));
        m_tableRuns->resizeColumnsToContents();
    }
    if (selected)
        m_tableRuns->setCurrentCell(static_cast<int>(*selected), 0);
    ShowReportsOf(selected ? static_cast<int>(*selected) : -1);
}

void CHistoryDialog::ShowPutBack(bool enabled, bool busy)
{
    m_buttonPutBack->setEnabled(enabled);
    m_buttonClose->setEnabled(!busy);
}

bool CHistoryDialog::Ask(const DialogQuestion& question)
{
    return m_ask(this, question);
}

void CHistoryDialog::Present(const DialogMessage& message)
{
    m_presenter(this, message);
}

std::function<void()> CHistoryDialog::PutBackHandOff()
{
    // The worker's call comes back to this thread; once the window is gone it is dropped.
    QPointer<CHistoryDialog> self(this);
    return [self] {
        QMetaObject::invokeMethod(
            self,
            [self] {
                if (self)
                    self->m_controller.OnPutBackEnded();
            },
            Qt::QueuedConnection);
    };
}

void CHistoryDialog::ShowReportsOf(int run)
{
    const CHistoryTable& table = m_controller.Table();
    m_tableReports->setRowCount(0);
    if (run < 0 || static_cast<std::size_t>(run) >= table.RunCount())
        return;
    const auto index = static_cast<std::size_t>(run);
    m_tableReports->setRowCount(static_cast<int>(table.ReportCount(index)));
    for (std::size_t report = 0; report < table.ReportCount(index); ++report)
        for (std::size_t column = 0; column < CHistoryTable::kReportColumns.size(); ++column)
            SetCell(m_tableReports, static_cast<int>(report), static_cast<int>(column),
                    table.ReportCell(index, report, column));
    m_tableReports->resizeColumnsToContents();
}

void ShowFolderHistory(QWidget* owner, const std::string& reportFolder)
{
    CHistoryDialog dialog(reportFolder, owner);
    dialog.exec();
}

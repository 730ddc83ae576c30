// The history window on Qt, filled from the shared table model: two read-only tables, one row
// a run and one row a report of the selected run, and "Close".
#include "ui/qt/HistoryDialog.h"

#include "ui/qt/TextConversion.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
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

void SetCell(QTableWidget* table, int row, int column, const std::string& text)
{
    // Paths and names are the log's bytes; they are shown as the system names files.
    table->setItem(row, column, new QTableWidgetItem(PathToQt(text)));
}
} // namespace

CHistoryDialog::CHistoryDialog(CHistoryTable table, const std::string& logPath, QWidget* parent)
    : QDialog(parent), m_table(std::move(table))
{
    setObjectName(QStringLiteral("dialogHistory"));
    setWindowTitle(ResourceText(kHistoryCaption));
    auto* layout = new QVBoxLayout(this);
    auto* path = new QLabel(PathToQt(logPath), this);
    path->setObjectName(QStringLiteral("labelHistoryPath"));
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(path);
    if (!m_table.Note().empty())
    {
        auto* note = new QLabel(PathToQt(m_table.Note()), this);
        note->setObjectName(QStringLiteral("labelHistoryNote"));
        note->setWordWrap(true);
        layout->addWidget(note);
    }

    m_tableRuns = NewTable(this, "tableRuns", CHistoryTable::kRunColumns);
    m_tableRuns->setRowCount(static_cast<int>(m_table.RunCount()));
    for (std::size_t run = 0; run < m_table.RunCount(); ++run)
        for (std::size_t column = 0; column < CHistoryTable::kRunColumns.size(); ++column)
            SetCell(m_tableRuns, static_cast<int>(run), static_cast<int>(column), m_table.RunCell(run, column));
    m_tableRuns->resizeColumnsToContents();
    layout->addWidget(m_tableRuns, 1);

    // The reports of a run get as much room as the runs, and never less than eight rows.
    m_tableReports = NewTable(this, "tableReports", CHistoryTable::kReportColumns);
    m_tableReports->setMinimumHeight(m_tableReports->horizontalHeader()->sizeHint().height() +
                                     kReportRowsShown * m_tableReports->verticalHeader()->defaultSectionSize() +
                                     2 * m_tableReports->frameWidth());
    layout->addWidget(m_tableReports, 1);
    connect(m_tableRuns, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { ShowReportsOf(row); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    if (m_table.RunCount() > 0)
        m_tableRuns->setCurrentCell(0, 0);
    // Wide enough for every column of both tables whole, as far as the screen allows.
    const int tables = std::max(ColumnsWidth(*m_tableRuns), ColumnsWidth(*m_tableReports));
    const QMargins margins = layout->contentsMargins();
    const int available = screen() != nullptr ? screen()->availableGeometry().width() * 9 / 10 : tables;
    resize(std::clamp(tables + margins.left() + margins.right(), 760, std::max(760, available)),
           std::max(560, sizeHint().height()));
}

void CHistoryDialog::ShowReportsOf(int run)
{
    m_tableReports->setRowCount(0);
    if (run < 0 || static_cast<std::size_t>(run) >= m_table.RunCount())
        return;
    const auto index = static_cast<std::size_t>(run);
    m_tableReports->setRowCount(static_cast<int>(m_table.ReportCount(index)));
    for (std::size_t report = 0; report < m_table.ReportCount(index); ++report)
        for (std::size_t column = 0; column < CHistoryTable::kReportColumns.size(); ++column)
            SetCell(m_tableReports, static_cast<int>(report), static_cast<int>(column),
                    m_table.ReportCell(index, report, column));
    m_tableReports->resizeColumnsToContents();
}

void ShowFolderHistory(QWidget* owner, const std::string& reportFolder)
{
    CHistoryDialog dialog(ReadFolderHistory(reportFolder), FolderHistoryPath(reportFolder), owner);
    dialog.exec();
}

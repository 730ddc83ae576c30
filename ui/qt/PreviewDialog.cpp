/*
 * Builds a window around a table of records and lets the user copy rows or save them as CSV. The
 * constructor wires the buttons and the table's copy shortcut to OnCopy and OnSaveCsv. Both pass
 * the work on to the preview model, which makes the texts and writes the file; this code adds only
 * the selection, the file choice and the showing of a resulting message.
 */
#include "ui/qt/PreviewDialog.h"

#include "ui/qt/PreviewTableModel.h"
#include "ui/qt/TextConversion.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// The preview and the services are kept as references, not copied, so both must outlive the
// dialog.
CPreviewDialog::CPreviewDialog(const CPreviewModel& preview, const DialogServices& services, QWidget* parent)
    : QDialog(parent), m_preview(preview), m_services(services)
{
    setObjectName(QStringLiteral("dialogPreview"));
    setWindowTitle(ResourceText(preview.Title()));
    setSizeGripEnabled(true);

    auto* note = new QLabel(ResourceText(preview.Note()), this);
    note->setObjectName(QStringLiteral("staticPreviewNote"));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_model = new CPreviewTableModel(preview, this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("tablePreview"));
    m_table->setAccessibleName(QStringLiteral("Records"));
    m_table->setModel(m_model);
    // Whole rows are selected because OnCopy asks for selectedRows(), which leaves out rows
    // selected only in part.
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    // Widths from the heading and the first rows: measuring 100,000 rows would take seconds.
    m_table->horizontalHeader()->setResizeContentsPrecision(200);
    m_table->resizeColumnsToContents();
    auto* copyAction = new QAction(this);
    copyAction->setShortcut(QKeySequence::Copy);
    // The shortcut acts only while the table or a child of it has the focus, so text selected in
    // the note can still be copied with the same keys.
    copyAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copyAction, &QAction::triggered, this, &CPreviewDialog::OnCopy);
    m_table->addAction(copyAction);

    auto* copy = new QPushButton(QStringLiteral("&Copy"), this);
    copy->setObjectName(QStringLiteral("buttonCopy"));
    // In a QDialog push buttons are auto-default, and Enter pressed in the table would click one;
    // all three buttons turn that off.
    copy->setAutoDefault(false);
    auto* save = new QPushButton(QStringLiteral("Save as C&SV..."), this);
    save->setObjectName(QStringLiteral("buttonSaveCsv"));
    save->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("buttonClose"));
    close->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, &CPreviewDialog::OnCopy);
    connect(save, &QPushButton::clicked, this, &CPreviewDialog::OnSaveCsv);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(save);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);

    QSize size(1000, 520);
    // At most nine tenths of the screen: with 1024 x 768 available the limit is 922 x 691, so the
    // window opens at 922 x 520.
    if (const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);
    m_table->setFocus();
}

void CPreviewDialog::OnCopy()
{
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    // The selection model gives rows in the order of its ranges, which depends on how the user
    // clicked; sorted, rows picked as 7, 2, 5 are copied as 2, 5, 7.
    std::sort(rows.begin(), rows.end());
    QGuiApplication::clipboard()->setText(ResourceText(m_preview.CopyText(rows)));
}

void CPreviewDialog::OnSaveCsv()
{
    // A picker set in the services takes the place of the file dialog; an empty one falls back to
    // it.
    const auto choose = m_services.picker.chooseCsvFile ? m_services.picker.chooseCsvFile : ChooseCsvFileByDialog;
    const QString path = choose(this, PathToQt(m_preview.SuggestedCsvPath()));
    if (path.isEmpty())
        return;
    // The model decides whether there is anything to tell; without a message the save ends
    // silently.
    if (const std::optional<DialogMessage> message = m_preview.SaveCsv(NativePathFromQt(path), m_services.csvFormat))
        m_services.presenter(this, *message);
}

/*
 * Answers a QTableView's questions about size, cells and headings straight from the preview model,
 * keeping no copy of its own. The view calls data once for each cell and role, and the row's mark
 * decides colours, icon and accessible text together. No change signals are sent, so the preview
 * must stay as it is while a view shows it.
 */
#include "ui/qt/PreviewTableModel.h"

#include "ui/qt/TextConversion.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QStyle>

namespace
{
/// The colours of marked rows: light, so that the text stays readable, and never the only
/// sign (the first cell carries an icon too).
QColor MarkColour(PreviewMark mark)
{
    // Every mark but Warning gets the red tint, so callers must sort out None first.
    return mark == PreviewMark::Warning ? QColor(255, 243, 205) : QColor(248, 215, 218);
}
} // namespace

// Qt asks this for cells as parents too; a flat table answers 0, as its cells have no children.
int CPreviewTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_preview.RowCount());
}

int CPreviewTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_preview.ColumnCount());
}

QVariant CPreviewTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<std::size_t>(index.column());
    const PreviewMark mark = m_preview.Mark(row);
    switch (role)
    {
    case Qt::DisplayRole:
    // The tooltip repeats the cell's text, so one cut off by a narrow column can still be read.
    case Qt::ToolTipRole:
        return ResourceText(m_preview.Cell(row, column));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (m_preview.IsNumberColumn(column) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::BackgroundRole:
        if (mark == PreviewMark::None)
            return {};
        return QBrush(MarkColour(mark));
    case Qt::ForegroundRole:
        if (mark == PreviewMark::None)
            return {};
        return QBrush(Qt::black); // readable on the light mark in a dark theme too
    case Qt::DecorationRole:
        // The icon stands once a row, in the first column; the colours cover the whole row.
        if (column != 0 || mark == PreviewMark::None)
            return {};
        return QApplication::style()->standardIcon(mark == PreviewMark::Warning ? QStyle::SP_MessageBoxWarning
                                                                                : QStyle::SP_MessageBoxCritical);
    case Qt::AccessibleDescriptionRole:
        if (mark == PreviewMark::None)
            return {};
        return mark == PreviewMark::Warning ? QStringLiteral("warning") : QStringLiteral("out of tolerance");
    default:
        return {};
    }
}

QVariant CPreviewTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1 for the reader: row 0 shows 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    return ResourceText(m_preview.ColumnName(static_cast<std::size_t>(section)));
}

#pragma once

#include "dialog/PreviewModel.h"

#include <QAbstractTableModel>

/// The preview's table for a QTableView: each cell asked of CPreviewModel when it is shown,
/// rows with a warning or an out-of-tolerance value marked by colour and an icon.
class CPreviewTableModel final : public QAbstractTableModel
{
public:
    explicit CPreviewTableModel(const CPreviewModel& preview, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_preview(preview)
    {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const CPreviewModel& m_preview;
};

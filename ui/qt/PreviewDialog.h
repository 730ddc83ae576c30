#pragma once

#include "dialog/PreviewModel.h"
#include "ui/qt/DialogServices.h"

#include <QDialog>

class QTableView;
class CPreviewTableModel;

/// The preview of records on Qt: the note on how the record fields are filled, the table, and
/// Copy, "Save as CSV..." and Close; Escape closes. It remembers nothing from one opening to
/// the next.
class CPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    CPreviewDialog(const CPreviewModel& preview, const DialogServices& services, QWidget* parent = nullptr);

    /// Copy: the selected rows (all when none is selected), with the heading, tab-separated.
    void OnCopy();
    /// "Save as CSV...": the whole table.
    void OnSaveCsv();

    QTableView* Table() const { return m_table; }

private:
    const CPreviewModel& m_preview;
    const DialogServices& m_services;
    CPreviewTableModel* m_model = nullptr;
    QTableView* m_table = nullptr;
};

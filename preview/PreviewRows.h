#pragma once

#include "convert/ConvertOptions.h"
#include "convert/ImportWriter.h"
#include "convert/ReportFields.h"
#include "convert/ReportObserver.h"
#include "preview/PreviewTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Watches the conversion of one report after the other and adds every axis row to a preview
/// table, its texts taken in the report's code page, its record fields exactly as the import
/// file gets them, and its flags.
class CPreviewRows final : public CReportObserver
{
public:
    CPreviewRows(CPreviewTable& table, ConvertOptions options);

    /// Starts the rows of the report shown as `shownName`, whose text is in `codePage` (see
    /// AnsiCodePageOfReport; 0 takes the default).
    void Start(std::string shownName, int codePage);

    bool WantsEveryRow() const override { return true; }
    void OnPartHeader(const PartHeaderObservation& header) override;
    void OnDimension(const DimensionObservation& dimension) override;
    void OnHeading(const HeadingObservation& heading) override;
    void OnRow(const RowObservation& row) override;
    void OnNulCut(const NulCutObservation& cut) override;
    void OnMend(const MendObservation& mend) override;

private:
    /// The characters the report's text shows (see PlainTextOfRtf), control bytes as blanks.
    std::string Shown(std::string_view text) const;
    /// The same, trimmed.
    std::string Plain(std::string_view text) const;
    /// A name as Plain shows it; a decoded name is in code page 1252.
    std::string PlainName(std::string_view name) const;
    /// The row's words, each under the heading's column it was printed in.
    std::vector<std::string> PrintedCells(const RowObservation& row) const;
    /// The four number fields of the DIM2 record that the import file gets for this row.
    void AppendRecordFields(const RowObservation& row, std::string& texts);

    CPreviewTable& m_table;
    ConvertOptions m_options;
    int m_nCodePage = 0;
    std::size_t m_nReport = 0;
    std::string m_strPart;
    CPreviewTable::Block m_block;       ///< the current block, not yet in the table
    std::int64_t m_nBlock = -1;         ///< its number in the table once a row of it is kept
    std::uint16_t m_nPartFlags = 0;     ///< the flags of the part name, for every row
    std::uint16_t m_nBlockFlags = 0;    ///< the flags of its names
    std::vector<std::string> m_heading; ///< the current heading's names, as shown
    ColumnFilling m_filling;            ///< how the current heading's rows fill the fields
    std::int64_t m_nNulCutLine = 0;     ///< the line a NUL byte cut last
    std::int64_t m_nLastRowLine = -1;   ///< the line of the row kept last
    // The record of a row is written again, by the converter's own writer, into this memory.
    std::string m_strRecord;
    std::string m_strRow;
    ReportFields m_fields;
    KeptBuffer m_writeMemory;
};

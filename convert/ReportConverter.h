#pragma once

#include "convert/AxisRow.h"
#include "convert/ConvertOptions.h"
#include "convert/ConvertOutcome.h"
#include "convert/HeadingLayouts.h"
#include "convert/ImportWriter.h"
#include "convert/ReportFields.h"
#include "convert/ReportObserver.h"
#include "convert/ReportReader.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The conversion engine: reads one report and appends its import records. The run parameters
/// are fixed when it is made; one converter serves any number of reports, one at a time, and
/// each conversion starts afresh.
class CReportConverter
{
public:
    explicit CReportConverter(ConvertOptions options) : m_options(std::move(options)) {}

    /// Converts the report at reportPath and appends its records to the import file.
    /// An observer, when given, watches the conversion (see CReportObserver); it changes
    /// nothing that is written.
    ConvertOutcome ConvertReport(const std::string& reportPath, const std::string& importPath,
                                 CReportObserver* observer = nullptr);
    /// Scans an already opened report into an already opened import writer (without flushing
    /// it); ends at the report's end, a failed read or a failed write.
    ConvertOutcome ConvertStreams(CReportReader& report, CImportWriter& import, CReportObserver* observer = nullptr);
    /// Converts a report held in memory and appends its records to `import`, as ConvertReport
    /// does with files; the bytes are handed over in reads of at most `maxRead` bytes and taken
    /// in chunks of `chunkBytes`, so that callers can cut them anywhere.
    ConvertOutcome ConvertBytes(std::string_view report, std::string& import,
                                std::size_t chunkBytes = CReportReader::kChunkBytes,
                                std::size_t maxRead = static_cast<std::size_t>(-1),
                                CReportObserver* observer = nullptr);

private:
    /// The scan: keeps count of lines and places and tells `observer`.
    ConvertOutcome Scan(CReportReader& report, CImportWriter& import, CReportObserver& observer);
    /// The scan with the rows and names read by the established reading or, `bAsChosen`, as
    /// the options choose: two copies, so that the established one pays nothing for the choice.
    template <bool bAsChosen>
    ConvertOutcome ScanReading(CReportReader& report, CImportWriter& import, CReportObserver& observer);
    /// Makes the heading of the cleaned "AX " line the current one and tells the observer.
    void ObserveHeadingLine(std::string_view line, const ReportPlace& place, CReportObserver& observer);
    /// The current block's heading; an empty one before the first.
    const HeadingLayout& Heading() const noexcept
    {
        return m_nHeading != CHeadingLayouts::kNone ? m_headings[m_nHeading] : m_noHeading;
    }
    /// Tells the observer about a row just written when it is in doubt or `bEveryRow`: read
    /// again as the options choose, or with `written` (the established reading), from what
    /// WriteAxisRow found (and left in m_rowEnds).
    void ObserveRow(std::string_view line, const WrittenRow* written, const ReportPlace& place, bool bEveryRow,
                    CReportObserver& observer) const;
    /// Where the numbers of the row last written by WriteAxisRow end.
    NumberEnds m_rowEnds{};

    ConvertOptions m_options;
    ReportFields m_report; ///< what the current report's lines gave
    /// The line piece last read, NUL after it, and room behind for a 32-byte read from any place.
    char m_szLine[CReportReader::kPieceBytes + 1 + 32] = {};
    // The reading and writing memory of ConvertReport and ConvertBytes, kept for the next report.
    CReportReader::KeptMemory m_readMemory;
    KeptBuffer m_writeMemory;
    // The headings seen, and the current block's, kept for the next report.
    CHeadingLayouts m_headings;
    std::size_t m_nHeading = CHeadingLayouts::kNone;
    HeadingLayout m_noHeading;
    bool m_bHeadingInReport = false; ///< whether the current report has had a heading yet
};

#pragma once

#include "convert/ConvertOutcome.h"
#include "convert/ImportWriter.h"
#include "convert/ReportReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// The conversion engine: reads one report and appends its import records.
///
/// ConvertReport opens the two files and runs ConvertStreams over them; the other operations
/// each handle one kind of report line and are public so that they can be driven one by one.
class CReportConverter
{
public:
    /// Converts the report at reportPath and appends its records to the import file.
    ConvertOutcome ConvertReport(const std::string& reportPath, const std::string& importPath);

    /// The per-report reset: names, date and time empty, count 1, file header block pending.
    void ResetReportFields();
    /// Scans an already opened report into an already opened import writer (without resetting
    /// or flushing); ends at the report's end, a failed read or a failed write.
    ConvertOutcome ConvertStreams(CReportReader& report, CImportWriter& import);
    /// Converts a report held in memory and appends its records to `import`, as ConvertReport
    /// does with files; the bytes are handed over in reads of at most `maxRead` bytes and taken
    /// in chunks of `chunkBytes`, so that callers can cut them anywhere.
    ConvertOutcome ConvertBytes(std::string_view report, std::string& import,
                                std::size_t chunkBytes = CReportReader::kChunkBytes,
                                std::size_t maxRead = static_cast<std::size_t>(-1));

    /// Fills m_strPartName, m_strDate and m_strTime from the part header line; gives 0.
    std::int32_t ParsePartHeader(const std::string& line);
    /// The number after "STATS COUNT :", or 0 when there is none.
    std::int32_t ParseStatsCount(const std::string& line);
    /// Fills m_strDimName and m_strFeatureName from a "DIM " line; gives 0.
    std::int32_t ParseDimension(std::string_view line);
    /// The column header carries nothing that is kept; gives 0.
    std::int32_t OnAxisHeader(std::string_view line);
    /// Writes one axis row's records (and, before the report's first row, the file header
    /// block) through m_pImportFile; gives 0 for an empty line, which ends the block, else 1.
    std::int32_t WriteAxisRow(const std::string& line);

    CReportReader* m_pReportFile = nullptr;             ///< the open report, only during a conversion
    CImportWriter* m_pImportFile = nullptr;             ///< the open import file, only during a conversion
    char m_szLine[CReportReader::kPieceBytes + 1] = {}; ///< the line piece last read, NUL after it
    std::string m_strLine;                              ///< the current line after cleaning
    std::string m_strDimName;                           ///< dimension name of the current block
    std::string m_strFeatureName;                       ///< feature name of the current block
    std::string m_strPartName;                          ///< part name or number of the report
    std::string m_strDate;                              ///< date of the report, as written in it
    std::string m_strTime;                              ///< time of the report, in 24-hour form once read
    std::int32_t m_nStatsCount = 1;
    std::int32_t m_bHeaderPending = 1; ///< 1 while the file header block is still to be written

    // Run parameters, set by the batch run and kept through a whole run.
    std::string m_strDatabasePath;
    int m_nVarName = 0; ///< 1: the feature name serves as the variable name, 0: the dimension name

private:
    /// WriteAxisRow for a line given as a view, whose bytes behind it up to the next NUL are
    /// all whitespace (none at all for a std::string), as they are behind a cleaned line in
    /// m_szLine: the number reader reads on to that NUL.
    std::int32_t WriteAxisRowText(std::string_view line);
};

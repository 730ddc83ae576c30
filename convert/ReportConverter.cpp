// The report scanner: reads the report piece by piece, cleans each piece (trim, then the leading
// control words) and steers it by a four-state machine to the operation that handles it.
// ConvertReport owns the two files for the length of one call; ConvertStreams is the same scan
// over streams that are already open, so that it can be fed from memory.
// Hot path: rerun the conversion benchmark after a change.
#include "convert/ReportConverter.h"

#include "convert/AxisRow.h"
#include "convert/ControlWords.h"
#include "convert/DimensionHeader.h"
#include "convert/ErrnoFailure.h"
#include "convert/FileSink.h"
#include "convert/FileSource.h"
#include "convert/MemorySource.h"
#include "convert/PartHeader.h"
#include "convert/ReportKeywords.h"
#include "convert/ScanState.h"
#include "convert/StringRules.h"
#include "convert/StringSink.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace
{

struct FileCloser
{
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

/// The outcome of a call of the C library that has just failed, with its errno as the reason.
ConvertOutcome Failure(ConvertOutcome::Status status)
{
    ConvertOutcome outcome;
    outcome.status = status;
    outcome.error = ErrnoFailure();
    return outcome;
}

} // namespace

ConvertOutcome CReportConverter::ConvertReport(const std::string& reportPath, const std::string& importPath)
{
    // Binary mode for both: the reader does the text-mode translation itself, and every line
    // of the import file carries its CR LF explicitly.
    errno = 0;
    FilePtr report(std::fopen(reportPath.c_str(), "rb"));
    if (!report)
        return Failure(ConvertOutcome::Status::ReportOpenFailed);
    // A report that opens but cannot be read at all (a folder, where the system lets one be
    // opened) counts as not opened, so that the import file is neither created nor changed.
    errno = 0;
    if (const int first = std::fgetc(report.get()); first != EOF)
        std::ungetc(first, report.get());
    else if (std::ferror(report.get()))
        return Failure(ConvertOutcome::Status::ReportOpenFailed);

    errno = 0;
    FilePtr import(std::fopen(importPath.c_str(), "ab"));
    if (!import)
        return Failure(ConvertOutcome::Status::ImportOpenFailed);

    CFileSource source(report.get());
    CReportReader reader(source, CReportReader::kChunkBytes, m_readMemory);
    CFileSink sink(import.get());
    CImportWriter writer(sink, m_writeMemory);

    ConvertOutcome outcome = ConvertStreams(reader, writer);

    writer.Flush();
    errno = 0;
    if (std::fclose(import.release()) != 0)
        writer.SetFailed(ErrnoFailure());
    // Closing the report cannot lose anything: it was only read.
    report.reset();

    if (writer.Failed())
    {
        outcome.status = ConvertOutcome::Status::ImportWriteFailed;
        outcome.error = writer.Error();
    }
    return outcome;
}

ConvertOutcome CReportConverter::ConvertBytes(std::string_view report, std::string& import, std::size_t chunkBytes,
                                              std::size_t maxRead)
{
    CMemorySource source(report, maxRead);
    CReportReader reader(source, chunkBytes, m_readMemory);
    CStringSink sink(import);
    CImportWriter writer(sink, m_writeMemory);
    ConvertOutcome outcome = ConvertStreams(reader, writer);
    writer.Flush();
    return outcome;
}

ConvertOutcome CReportConverter::ConvertStreams(CReportReader& report, CImportWriter& import)
{
    m_report.Reset();

    ScanState state = ScanState::SeekHeader;
    std::size_t length = 0;
    while (!import.Failed() && report.ReadPiece(m_szLine, length))
    {
        // The line ends at its first NUL; trimming removes the piece's LF.
        std::string_view piece(m_szLine, length);
        if (report.PieceHoldsNul())
            piece = piece.substr(0, std::strlen(m_szLine));
        // The cleaned line is a view into m_szLine, which every operation takes as it stands.
        const std::string_view line = SkipLeadingControlWords(TrimRightView(TrimLeftView(piece)));

        switch (state)
        {
        case ScanState::SeekHeader:
            if (Find(line, kPartNameKeyword) >= 0 || Find(line, kDateKeyword) >= 0)
            {
                ParsePartHeader(line, m_report);
                state = ScanState::SeekDimension;
            }
            break;
        case ScanState::SeekDimension:
            // "Begins with" is a find that gives 0, which is exactly starts_with.
            if (line.starts_with(kDimensionKeyword))
            {
                ParseDimension(line, m_report);
                state = ScanState::SeekAxisHeader;
            }
            else if (line.starts_with(kStatsCountKeyword))
            {
                m_report.m_nStatsCount = ParseStatsCount(line);
            }
            break;
        case ScanState::SeekAxisHeader:
            // The column header carries nothing that is kept.
            if (line.starts_with(kAxisHeaderKeyword))
                state = ScanState::ReadAxisRows;
            break;
        case ScanState::ReadAxisRows:
            // The bytes behind the view up to the piece's NUL are whitespace, as WriteAxisRow
            // needs.
            if (!WriteAxisRow(line, m_report, m_options, import))
                state = ScanState::SeekDimension;
            break;
        }
    }

    ConvertOutcome outcome;
    outcome.dim2Records = import.Dim2Records();
    if (import.Failed())
    {
        outcome.status = ConvertOutcome::Status::ImportWriteFailed;
        outcome.error = import.Error();
    }
    else if (report.Failed())
    {
        outcome.status = ConvertOutcome::Status::ReportReadFailed;
        outcome.error = report.Error();
    }
    return outcome;
}

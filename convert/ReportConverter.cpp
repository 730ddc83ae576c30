// The report scanner: reads the report piece by piece, cleans each piece (trim, then the leading
// control words) and steers it by a four-state machine to the operation that handles it.
// ConvertReport owns the two files for the length of one call; ConvertStreams is the same scan
// over streams that are already open, so that it can be fed from memory. There is one scan, the
// watched one: every run of the programs watches its conversions, for the warnings or for the
// preview, and the benchmarks measure what they run.
// Hot path: rerun the conversion benchmark after a change.
#include "convert/ReportConverter.h"

#include "convert/AxisRow.h"
#include "convert/ControlWords.h"
#include "convert/DimensionHeader.h"
#include "convert/ErrnoFailure.h"
#include "convert/FileSink.h"
#include "convert/FileSource.h"
#include "convert/ForeignFile.h"
#include "convert/InsertedText.h"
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

/// The code page that a \ansicpgN control word in the piece names; 0 for none.
int AnsiCodePageNamed(std::string_view piece) noexcept
{
    constexpr std::string_view kWord = "\\ansicpg";
    const std::size_t at = piece.find(kWord);
    if (at == std::string_view::npos)
        return 0;
    int number = 0;
    for (std::size_t i = at + kWord.size(); i < piece.size() && piece[i] >= '0' && piece[i] <= '9' && number < 100000;
         ++i)
        number = number * 10 + (piece[i] - '0');
    return number;
}

} // namespace

ConvertOutcome CReportConverter::ConvertReport(const std::string& reportPath, const std::string& importPath,
                                               CReportObserver* observer)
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

    ConvertOutcome outcome = ConvertStreams(reader, writer, observer);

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
                                              std::size_t maxRead, CReportObserver* observer)
{
    CMemorySource source(report, maxRead);
    CReportReader reader(source, chunkBytes, m_readMemory);
    CStringSink sink(import);
    CImportWriter writer(sink, m_writeMemory);
    ConvertOutcome outcome = ConvertStreams(reader, writer, observer);
    writer.Flush();
    return outcome;
}

ConvertOutcome CReportConverter::ConvertStreams(CReportReader& report, CImportWriter& import, CReportObserver* observer)
{
    // Without an observer the scan is watched by one that wants nothing.
    CReportObserver nobody;
    return Scan(report, import, observer != nullptr ? *observer : nobody);
}

void CReportConverter::ObserveHeadingLine(std::string_view line, const ReportPlace& place, CReportObserver& observer)
{
    // Blocks mostly repeat the heading of the block before, and reports that of the report
    // before; reports print a few layouts over and over. Each line is split once, kept by its
    // bytes. A line that differs from the one before may still give the same heading once
    // trimmed; only a heading of the same report counts as the same as before.
    const std::size_t before = m_nHeading;
    if (before == CHeadingLayouts::kNone || m_headings[before].line != line)
        m_nHeading = m_headings.Find(line, m_options.reading.fill);
    const HeadingLayout& heading = m_headings[m_nHeading];
    // The layout asked for before keeps its place, so its text is still at hand.
    const bool bSame = m_bHeadingInReport && before != CHeadingLayouts::kNone && !heading.names.empty() &&
                       (before == m_nHeading || m_headings[before].text == heading.text);
    observer.OnHeading(
        HeadingObservation{place, heading.text, heading.names, bSame, &heading.filling, heading.identity});
}

void CReportConverter::ObserveRow(std::string_view line, const WrittenRow* written, const ReportPlace& place,
                                  bool bEveryRow, CReportObserver& observer) const
{
    // Only rows that may be in doubt come here (or every row when the observer asks for them),
    // so the others pay nothing for it. Read as the writer did, the row is told from where its
    // numbers were found; read otherwise, or with a number beyond the double's range (whose
    // value the observation needs), it is read once more.
    const HeadingLayout& heading = Heading();
    const AxisRowReading read = written != nullptr && !written->Has(WrittenRow::kOutOfRange)
                                    ? ReadWrittenAxisRow(line, *written, m_rowEnds, heading.filling)
                                    : ReadAxisRow(line, heading.filling, m_options);
    if (!bEveryRow && !RowInDoubt(read.reading, heading.names.size()))
        return;
    RowObservation row;
    row.place = place;
    row.reading = read.reading;
    row.headingColumns = heading.names.size();
    row.dimensionName = m_report.m_strDimName;
    row.label = read.parts.label;
    row.rest = read.parts.rest;
    row.numbers = read.numbers;
    row.restColumn = read.restColumn;
    row.placement = read.placement;
    observer.OnRow(row);
}

ConvertOutcome CReportConverter::Scan(CReportReader& report, CImportWriter& import, CReportObserver& observer)
{
    return m_options.ReadsAsChosen() || m_options.reading.bDecodeNames ? ScanReading<true>(report, import, observer)
                                                                       : ScanReading<false>(report, import, observer);
}

template <bool bAsChosen>
ConvertOutcome CReportConverter::ScanReading(CReportReader& report, CImportWriter& import, CReportObserver& observer)
{
    m_report.Reset();
    m_bHeadingInReport = false;
    const bool bEveryRow = observer.WantsEveryRow();
    const bool bDecodeNames = bAsChosen && m_options.reading.bDecodeNames && m_options.nameDecoder != nullptr;
    int codePage = 0; // named by the report's \ansicpg, read only for the names' decoding
    // The number of the current heading's names, at hand for every row. A report's rows come
    // only after a heading of its own.
    std::size_t headingColumns = Heading().names.size();
    // The pieces are only counted; where a piece lies is worked out when something is told of
    // it. Its line is 1 plus the line feeds before it: each piece before it holds one, but for
    // those that end without one, which the reader counts (this piece too when it is one).
    std::int64_t pieces = 0;
    std::size_t length = 0;
    const auto pieceEnded = [&] { return m_szLine[length - 1] == '\n'; };
    const auto placeOfPiece = [&] {
        return ReportPlace{pieces - report.UnendedPieces() + (pieceEnded() ? 0 : 1), report.PieceOffset()};
    };

    ConvertOutcome outcome;
    ScanState state = ScanState::SeekHeader;
    bool bHavePiece = report.ReadPiece(m_szLine, length);
    // A file that is plainly no report adds nothing, whatever its bytes would give.
    const bool bBeganAsRtf = bHavePiece && std::string_view(m_szLine, length).starts_with("{\\rtf");
    if (bHavePiece)
        outcome.foreign = KindOfFirstPiece(std::string_view(m_szLine, length));
    if (outcome.foreign != ForeignFile::None)
        bHavePiece = false;
    while (bHavePiece)
    {
        // The line ends at its first NUL; trimming removes the piece's LF.
        std::string_view piece(m_szLine, length);
        ++pieces;
        if (report.PieceHoldsNul())
        {
            piece = piece.substr(0, std::strlen(m_szLine));
            observer.OnNulCut(NulCutObservation{placeOfPiece(), m_report.m_strDimName,
                                                length - (pieceEnded() ? 1 : 0) - piece.size()});
        }
        // The cleaned line is a view into m_szLine, which every operation takes as it stands.
        const std::string_view line = CleanLine(piece);

        switch (state)
        {
        case ScanState::SeekHeader:
            // The code page the report's text is in stands in its RTF header, before the part header.
            if (bDecodeNames && codePage == 0)
                codePage = AnsiCodePageNamed(piece);
            if (Find(line, kPartNameKeyword) >= 0 || Find(line, kDateKeyword) >= 0)
            {
                ParsePartHeader(line, m_report);
                if (bDecodeNames)
                    m_options.nameDecoder->Decode(m_report.m_strPartName, codePage);
                const bool bMended = MendInsertedTexts(m_report.m_strPartName, m_report.m_strDate, m_report.m_strTime);
                if (bMended)
                    ++m_report.m_nMendedTexts;
                const ReportPlace place = placeOfPiece();
                if (bMended)
                    observer.OnMend(MendObservation{place, MendObservation::Text::PartHeader});
                observer.OnPartHeader(
                    PartHeaderObservation{place, m_report.m_strPartName, m_report.m_strDate, m_report.m_strTime});
                state = ScanState::SeekDimension;
            }
            break;
        case ScanState::SeekDimension:
            // "Begins with" is a find that gives 0, which is exactly starts_with.
            if (line.starts_with(kDimensionKeyword))
            {
                // The names are parts of the line: a line without such bytes needs no mending,
                // and one without a backslash no look for escapes in its names.
                const LineBytes bytes =
                    ParseDimension(line, m_report, static_cast<std::size_t>(m_szLine + sizeof m_szLine - line.data()));
                if (bDecodeNames)
                {
                    m_options.nameDecoder->Decode(m_report.m_strDimName, codePage);
                    m_options.nameDecoder->Decode(m_report.m_strFeatureName, codePage);
                }
                const bool bMended =
                    bytes.bStructure && MendInsertedTexts(m_report.m_strDimName, m_report.m_strFeatureName);
                if (bMended)
                    ++m_report.m_nMendedTexts;
                const ReportPlace place = placeOfPiece();
                if (bMended)
                    observer.OnMend(MendObservation{place, MendObservation::Text::DimensionLine});
                observer.OnDimension(
                    DimensionObservation{place, m_report.m_strDimName, m_report.m_strFeatureName, bytes.bBackslash});
                state = ScanState::SeekAxisHeader;
            }
            else if (line.starts_with(kStatsCountKeyword))
            {
                m_report.m_nStatsCount = ParseStatsCount(line);
            }
            break;
        case ScanState::SeekAxisHeader:
            // The column header carries nothing that is written.
            if (line.starts_with(kAxisHeaderKeyword))
            {
                ObserveHeadingLine(line, placeOfPiece(), observer);
                m_bHeadingInReport = true;
                headingColumns = Heading().names.size();
                state = ScanState::ReadAxisRows;
            }
            break;
        case ScanState::ReadAxisRows:
        {
            // The bytes behind the view up to the piece's NUL are whitespace, as the row writer
            // needs, and the room behind lets it read on there.
            static_assert(sizeof m_szLine >= CReportReader::kPieceBytes + 1 + kReadableBehindRow);
            WrittenRow written;
            if constexpr (bAsChosen)
            {
                written = m_options.ReadsAsChosen()
                              ? WriteAxisRowAsChosen(line, m_report, m_options, Heading().filling, import)
                              : WriteAxisRow(line, m_report, m_options, import);
            }
            else
                written = WriteAxisRow(line, m_report, m_options, import, m_rowEnds);
            if (!written.Has(WrittenRow::kWritten))
            {
                state = ScanState::SeekDimension;
                break;
            }
            // Read otherwise, a row may be in doubt whatever the established reading says.
            if (bEveryRow || bAsChosen || MayBeInDoubt(written, line.data() + line.size(), headingColumns))
                ObserveRow(line, bAsChosen ? nullptr : &written, placeOfPiece(), bEveryRow, observer);
            // The folder is mended in the file header block, the row's texts apart.
            if (written.Has(WrittenRow::kFolderMended | WrittenRow::kRowMended)) [[unlikely]]
            {
                if (written.Has(WrittenRow::kFolderMended))
                    observer.OnMend(MendObservation{placeOfPiece(), MendObservation::Text::DatabaseFolder});
                if (written.Has(WrittenRow::kRowMended))
                    observer.OnMend(MendObservation{placeOfPiece(), MendObservation::Text::Row});
            }
            break;
        }
        }
        if (import.Failed())
            break;
        bHavePiece = report.ReadPiece(m_szLine, length);
    }

    outcome.dim2Records = import.Dim2Records();
    outcome.mendedTexts = m_report.m_nMendedTexts;
    ReadingEnd end;
    if (outcome.foreign != ForeignFile::None)
    {
        outcome.status = ConvertOutcome::Status::NotAReport;
        end.how = ReadingEnd::How::NotAReport;
    }
    else if (import.Failed())
    {
        outcome.status = ConvertOutcome::Status::ImportWriteFailed;
        outcome.error = import.Error();
        end.how = ReadingEnd::How::WriteFailed;
    }
    else if (report.Failed())
    {
        outcome.status = ConvertOutcome::Status::ReportReadFailed;
        outcome.error = report.Error();
        end.how = ReadingEnd::How::ReadFailed;
    }
    else if (report.EndedByEndOfText())
        end.how = ReadingEnd::How::EndOfText;
    // m_szLine and length still give the last piece read: a read that finds none leaves both as
    // they were.
    const bool bLastLineEnded = pieces == 0 || pieceEnded();
    const std::int64_t nextLine = pieces - (pieces == 0 ? 0 : report.UnendedPieces()) + 1;
    end.state = state;
    end.bLastLineEnded = bLastLineEnded;
    end.bBytesAfterEnd = report.BytesAfterEndOfText();
    end.lines = bLastLineEnded ? nextLine - 1 : nextLine;
    end.dimensionName = m_report.m_strDimName;
    end.bBeganAsRtf = bBeganAsRtf;
    end.place =
        ReportPlace{nextLine, end.how == ReadingEnd::How::EndOfText ? report.EndOfTextOffset() : report.Offset()};
    observer.OnEnd(end);
    return outcome;
}

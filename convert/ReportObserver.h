#pragma once

#include "convert/ColumnFilling.h"
#include "convert/ScanState.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// What the converter sees while it converts a report, handed to an observer as plain values.
// Every text is a view that lives only for the length of the call; an observer keeps a copy
// of what it needs. Line numbers count from 1, byte offsets from 0 in the report's own bytes.

/// Where a line of the report lies.
struct ReportPlace
{
    std::int64_t line = 0;   ///< the physical line: 1 plus the line feeds before it
    std::int64_t offset = 0; ///< the report's bytes before the line (or the piece of a long line)
};

/// What the reading of one axis row found. The reading takes at most the three numbers that
/// the records hold; behind them it only counts the words.
struct RowReading
{
    int numbersRead = 0;        ///< the numbers read from the rest, 0 to 3, in reading order
    std::size_t wordsAfter = 0; ///< with three read under a heading of more names: the words behind them
    /// Where in the rest the reading stopped: with fewer than three numbers, the first byte
    /// that began no number; with three, the byte right behind the third.
    std::size_t stopIndex = 0;
    char stopByte = '\0';       ///< the byte there; NUL at the row's end
    bool bTruePosition = false; ///< a "TP" row, whose numbers are not read at all
    /// Bit f set when the number that field f of the record takes (field 1, fields 2 and 3,
    /// field 4, as RowPlacement orders them) lies beyond the range of a double: the field gets
    /// what "%12.6lf" writes for an infinite value ("inf", "-inf").
    std::uint8_t outOfRange = 0;
};

/// Whether the reading of a row that is not "TP" fell short under a heading of
/// `headingColumns` names: it found no number, fewer numbers (and words behind them) than the
/// heading names, or stopped at a comma.
constexpr bool ReadingFellShort(const RowReading& reading, std::size_t headingColumns) noexcept
{
    const auto found = static_cast<std::size_t>(reading.numbersRead) + reading.wordsAfter;
    return reading.numbersRead == 0 || found < headingColumns || reading.stopByte == ',';
}

/// Whether a row, read as `reading` says under a heading of `headingColumns` names, is in
/// doubt: not "TP", and its reading fell short (see ReadingFellShort) or read a number beyond
/// the range of a double.
constexpr bool RowInDoubt(const RowReading& reading, std::size_t headingColumns) noexcept
{
    if (reading.bTruePosition)
        return false;
    return reading.outOfRange != 0 || ReadingFellShort(reading, headingColumns);
}

/// Which of a row's numbers the record's fields took, and where they were printed.
struct RowPlacement
{
    enum class How
    {
        ByPosition,  ///< by position: the second, the third and the first number
        ByName,      ///< by the heading's names, from a row that gives a number for each
        ByColumns,   ///< by name, each number under the name it is printed under, blanks as 0
        UnderNoName, ///< by name was wanted, but a number stands under no name: by position
    };
    How how = How::ByPosition;
    /// The number that field 1, fields 2 and 3 and field 4 took, as printed; empty where the
    /// field got 0 because no number stands there.
    std::array<std::string_view, 3> texts{};
    /// The heading's column (from 0) each of them was printed under; kNoColumn for none.
    std::array<std::size_t, 3> columns{kNoColumn, kNoColumn, kNoColumn};
};

/// One axis row of a dimension block.
struct RowObservation
{
    ReportPlace place;
    std::string_view label; ///< the row up to its first blank, as the report has it
    std::string_view rest;  ///< the row from its first blank on, as the reading saw it
    RowReading reading;
    /// The texts of the numbers read, reading.numbersRead of them.
    std::array<std::string_view, 3> numbers{};
    /// How many columns the block's heading names.
    std::size_t headingColumns = 0;
    std::string_view dimensionName; ///< the block's dimension name, as written into the records
    /// Where the rest begins on the cleaned row line, whose columns the heading's names span.
    std::size_t restColumn = 0;
    RowPlacement placement;
};

/// The column heading ("AX " line) of a dimension block, split into its names.
struct HeadingObservation
{
    ReportPlace place;
    std::string_view text;                   ///< the heading after "AX", trimmed
    std::span<const std::string_view> names; ///< the words of `text`, each up to a backslash, in order
    bool bSameAsBefore = false;              ///< the heading of the report's block before, unchanged
    /// How the block's rows fill the records' fields, and where the names end on the line.
    const ColumnFilling* filling = nullptr;
    /// The layout the heading was worked out as: headings of one layout have the same text and
    /// names, and no two layouts of one converter have the same one (an observer that knows a
    /// heading again by it hears from one converter only); 0 for none known.
    std::uint64_t layout = 0;
};

/// A "DIM " line: the names that the block's records carry.
struct DimensionObservation
{
    ReportPlace place;
    std::string_view dimensionName; ///< as written into the records
    std::string_view featureName;   ///< as written into the records
    /// False when the line holds no backslash, so that neither name can hold an RTF control
    /// word or escape.
    bool bMayHoldEscape = true;
};

/// The part header line: the texts that the FILE line carries.
struct PartHeaderObservation
{
    ReportPlace place;
    std::string_view partName;
    std::string_view date;
    std::string_view time;
};

/// A line that a NUL byte cut: the bytes from the NUL to the line's end were not read.
struct NulCutObservation
{
    ReportPlace place;
    std::string_view dimensionName; ///< of the block the line is in; empty before the first
    std::size_t bytesDropped = 0;   ///< from the first NUL to the end of the piece, its LF not counted
};

/// A text of a record that held field-separator (0x03) or CR bytes, written as blanks.
struct MendObservation
{
    enum class Text
    {
        PartHeader,     ///< the part name, the date or the time
        DimensionLine,  ///< the dimension or the feature name
        Row,            ///< the axis label or the rest of a row
        DatabaseFolder, ///< the database folder of the DIRECTORY line
    };
    ReportPlace place;
    Text text = Text::Row;
};

/// How the reading of a report ended.
struct ReadingEnd
{
    enum class How
    {
        EndOfFile,   ///< the report's last byte was read
        EndOfText,   ///< a byte 0x1A ended the report where it stands
        ReadFailed,  ///< a read failed
        NotAReport,  ///< the first line showed a file of another kind; nothing was converted
        WriteFailed, ///< the import file failed; the report was not read on
    };
    How how = How::EndOfFile;
    ScanState state = ScanState::SeekHeader; ///< what the scanner was waiting for at the end
    ReportPlace place;                       ///< where the reading ended: the 0x1A, or behind the last byte
    bool bLastLineEnded = true;              ///< the last line read ended in a line feed (or none was read)
    bool bBytesAfterEnd = false;             ///< EndOfText: bytes follow the 0x1A, unread
    std::int64_t lines = 0;                  ///< physical lines read
    std::string_view dimensionName;          ///< of the last block; empty when there was none
    bool bBeganAsRtf = false;                ///< the report's first bytes are "{\rtf"
};

/// Watches a conversion. The converter calls it on the thread that converts, between lines;
/// nothing it does changes what is written. An observer that wants no part of it leaves that
/// call as it is.
class CReportObserver
{
public:
    virtual ~CReportObserver() = default;

    /// Whether every axis row is to be handed over; when false, only the rows in doubt are
    /// (see RowInDoubt). Asked once per report.
    virtual bool WantsEveryRow() const { return false; }

    virtual void OnPartHeader(const PartHeaderObservation&) {}
    virtual void OnDimension(const DimensionObservation&) {}
    virtual void OnHeading(const HeadingObservation&) {}
    virtual void OnRow(const RowObservation&) {}
    virtual void OnNulCut(const NulCutObservation&) {}
    virtual void OnMend(const MendObservation&) {}
    /// The last call for a report.
    virtual void OnEnd(const ReadingEnd&) {}
};

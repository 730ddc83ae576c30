#pragma once

#include "convert/ConvertOptions.h"
#include "convert/ImportWriter.h"
#include "convert/ReportFields.h"
#include "convert/ReportObserver.h"
#include "convert/WordCount.h"

#include <array>
#include <cstddef>
#include <string_view>

/// The label and the rest of an axis row, split as WriteAxisRow splits them.
struct AxisRowParts
{
    std::string_view label; ///< up to the first blank, trimmed on the left; empty without a blank
    std::string_view rest;  ///< from the first blank on (the whole row without one), trimmed on the left
};
AxisRowParts SplitAxisRow(std::string_view row) noexcept;

/// What WriteAxisRow did with a row and where its reading of the numbers stopped.
struct WrittenRow
{
    /// The row went into the records; an empty row ends the block and writes nothing.
    static constexpr unsigned kWritten = 1;
    static constexpr unsigned kTruePosition = 2; ///< a "TP" row, whose numbers are not read
    static constexpr unsigned kRowMended = 4;    ///< the row's label or rest held structure bytes, written as blanks
    static constexpr unsigned kFolderMended = 8; ///< the file header block went out with the row, its folder mended
    static constexpr unsigned kOutOfRange = 16;  ///< a number read lies beyond the range of a double

    unsigned flags = 0;
    int numbersRead = 0;        ///< 0 to 3
    const char* stop = nullptr; ///< where the reading of the numbers stopped: behind the last one read

    constexpr bool Has(unsigned anyOf) const noexcept { return (flags & anyOf) != 0; }
};

/// Writes one cleaned axis row of the current dimension block: the "Other line Axis" note for
/// a row whose numbers cannot be read, the file header block while `fields` has it pending
/// (and then no longer), and the row's DIM2 record, and tells what the reading of the numbers
/// found. An empty row ends the block and writes nothing (no kWritten).
/// The number reader reads on behind the row up to the next NUL byte: the bytes there must all
/// be whitespace, as they are behind a std::string, a literal or a cleaned line piece.
WrittenRow WriteAxisRow(std::string_view row, ReportFields& fields, const ConvertOptions& options, CImportWriter& out);
/// Where each number that WriteAxisRow read ends on the row, numbersRead of them: a row in
/// doubt is told from these without being read again. Apart from the WrittenRow, which then
/// still comes back in registers.
using NumberEnds = std::array<const char*, 3>;
/// How many bytes behind its end the converter's line may be read.
inline constexpr std::size_t kReadableBehindRow = 32;
/// WriteAxisRow, noting in `ends` where the numbers it read end, for a row such as the
/// converter's line: besides the NUL and the whitespace before it, the row must have
/// kReadableBehindRow readable bytes behind its end, which let its numbers be read sixteen
/// bytes at a time to the last.
WrittenRow WriteAxisRow(std::string_view row, ReportFields& fields, const ConvertOptions& options, CImportWriter& out,
                        NumberEnds& ends);

/// WriteAxisRow as the options choose to read the rows (see ConvertOptions::ReadsAsChosen):
/// decimal commas read as points, and the fields filled by the names of the block's heading,
/// `filling`. A row that gives fewer numbers than the heading names is placed by the columns
/// its numbers are printed in, a blank cell giving 0; where a number stands under no name the
/// row is filled by position. The same buffer rule as WriteAxisRow.
WrittenRow WriteAxisRowAsChosen(std::string_view row, ReportFields& fields, const ConvertOptions& options,
                                const ColumnFilling& filling, CImportWriter& out);

/// Whether a row that WriteAxisRow wrote, ending at `rowEnd`, is in doubt under a heading of
/// `headingColumns` names, as RowInDoubt says of its reading, without reading it again. Behind
/// the third number only a comma or too few words make a doubt: whether the words reach the
/// heading's count, so the count stops there; a number beyond the double's range is one in any
/// case. The row must lie in a buffer with at least 32 readable bytes behind its end, as the
/// converter's line has.
inline bool MayBeInDoubt(const WrittenRow& written, const char* rowEnd, std::size_t headingColumns) noexcept
{
    if (written.Has(WrittenRow::kTruePosition))
        return false;
    // Past the row's end the bytes up to the NUL are whitespace, so the byte at the stop is
    // never a comma there.
    if (written.Has(WrittenRow::kOutOfRange))
        return true;
    if (written.numbersRead < 3)
    {
        // Fewer than three: in doubt when they are fewer than the names, or when the reading
        // stopped at a comma (behind the whitespace after the last number).
        if (written.numbersRead == 0 || static_cast<std::size_t>(written.numbersRead) < headingColumns)
            return true;
        const char* p = written.stop;
        while (IsWhitespace(*p))
            ++p;
        return *p == ',';
    }
    if (*written.stop == ',')
        return true;
    return headingColumns > 3 && CountWords(written.stop, rowEnd, headingColumns - 3) < headingColumns - 3;
}

/// What the row writer's reading of a row finds, with the texts of the numbers it read.
struct AxisRowReading
{
    AxisRowParts parts;
    RowReading reading;
    std::array<std::string_view, 3> numbers{}; ///< reading.numbersRead of them
    std::size_t restColumn = 0;                ///< where the rest begins on the row
    RowPlacement placement;                    ///< what the fields took from where
};
/// What ReadAxisRow gives for a row that WriteAxisRow wrote as `written` and `ends`, under a heading
/// filled by position, from where the writer's reading found the numbers: the row is not read
/// again. Not for a row with a number beyond the double's range (kOutOfRange), whose numbers'
/// values it does not have. The same buffer rule as WriteAxisRow.
AxisRowReading ReadWrittenAxisRow(std::string_view row, const WrittenRow& written, const NumberEnds& ends,
                                  const ColumnFilling& filling) noexcept;

/// Reads `row` as the row writer that the options choose does (WriteAxisRow, or
/// WriteAxisRowAsChosen under `filling`), for a row that is handed to an observer. The same
/// buffer rule as WriteAxisRow.
AxisRowReading ReadAxisRow(std::string_view row, const ColumnFilling& filling, const ConvertOptions& options) noexcept;

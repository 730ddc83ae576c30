// One axis row: label and numbers, the "Other line Axis" note for a row whose numbers cannot be
// read, the file header block before a report's first row, and the DIM2 record. Everything is
// composed straight into the import writer's buffer; no user text is ever used as a pattern.
// Hot path: rerun the conversion benchmark after a change.
#include "convert/AxisRow.h"

#include "convert/ByteCopy.h"
#include "convert/InsertedText.h"
#include "convert/NumberFormat.h"
#include "convert/NumberScan.h"
#include "convert/StringRules.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace
{

constexpr char kSep = CImportWriter::kFieldSeparator;
constexpr std::string_view kDim2 = "DIM2: ";
constexpr double kLargestDouble = std::numeric_limits<double>::max();

/// Whether an axis row's label is "TP" in any case: a true position row, whose numbers are not
/// read. Only 't'/'T' and 'p'/'P' become 't' and 'p' with the 0x20 bit set. The label counts as
/// the record shows it: 0x03 and CR bytes before or after the two letters are written as blanks
/// there, and a label holds no blank of its own, so "TP\r" and "\x03TP" read as TP in the record
/// and are TP rows here too, rather than ones whose numbers would stand under a TP label.
constexpr bool IsTruePositionLabel(std::string_view label) noexcept
{
    std::size_t i = 0;
    while (i < label.size() && IsStructureByte(label[i]))
        ++i;
    if (label.size() - i < 2 || (label[i] | 0x20) != 't' || (label[i + 1] | 0x20) != 'p')
        return false;
    for (i += 2; i < label.size(); ++i)
    {
        if (!IsStructureByte(label[i]))
            return false;
    }
    return true;
}

/// Whether the number lies beyond the range of a double, so that its field gets "inf" or
/// "-inf". A number kept as its digits never does: only one read as a double can.
inline bool IsBeyondDoubleRange(const ReportNumber& number) noexcept
{
    return !number.bDigitsExact && !(std::fabs(number.value) <= kLargestDouble);
}

/// The digit of "VARNAME:" that tells the database which name the records carry.
constexpr char VarNameDigit(NamingChoice naming) noexcept
{
    return naming == NamingChoice::FeatureName ? '1' : '0';
}

/// The block that opens each report's records: the lock and naming line, the DIRECTORY line
/// when the options name a database folder, and the FILE line with the part name, the
/// statistics count, the date and the time. It stays in this file: compiled apart from the row
/// writer, its call cost the number reading of every row a few percent. Gives whether the
/// database folder was mended.
bool WriteFileHeaderBlock(CImportWriter& out, const ConvertOptions& options, ReportFields& fields)
{
    const bool bFolderMended = HoldsStructureByte(options.databaseFolder);
    if (bFolderMended)
        ++fields.m_nMendedTexts;
    out.Append("READLOCK:10");
    out.Append(kSep);
    out.Append(" WRITELOCK:20");
    out.Append(kSep);
    out.Append(" MEMPAGES:64");
    out.Append(kSep);
    out.Append(" VARNAME:");
    out.Append(VarNameDigit(options.naming));
    out.Append(kSep);
    out.Append(" CONTROLCALC:0");
    out.Append(kSep);
    out.Append(" USERID:0");
    out.Append(kSep);
    out.EndLine();

    if (!options.databaseFolder.empty())
    {
        out.Append(" DIRECTORY: ");
        for (const char c : options.databaseFolder)
            out.Append(IsStructureByte(c) ? ' ' : c);
        out.EndLine();
    }

    out.Append("FILE: ");
    out.Append(fields.m_strPartName);
    out.Append("  ");
    out.AppendInt(fields.m_nStatsCount);
    out.Append(' ');
    out.Append(fields.m_strDate);
    out.Append(' ');
    out.Append(fields.m_strTime);
    out.EndLine();
    return bFolderMended;
}

/// Copies `size` bytes from `from` to `to` where sixteen bytes may be read at `from` and
/// written at `to`: one of up to sixteen bytes goes as one move of sixteen, the bytes behind
/// it written over. Names and labels are that short nearly always. The sixteen bytes may
/// overlap where a field is copied right behind itself, so they go as a move (one load, then
/// one store, as a copy of sixteen would).
[[gnu::always_inline]] inline void CopyShort(char* to, const char* from, std::size_t size,
                                             bool bSixteenReadable) noexcept
{
    if (size <= 16 && bSixteenReadable) [[likely]]
        std::memmove(to, from, 16);
    else
        CopyBytes(to, from, size);
}

/// Whether sixteen bytes may be read at a std::string's data: its buffer holds its capacity
/// and the NUL behind, and no string's capacity lies below fifteen.
inline bool SixteenReadable(const std::string& text) noexcept
{
    return text.capacity() >= 15;
}

/// Writes the field-separator and CR bytes among the `size` bytes at `p` as blanks.
void MendBytes(char* p, std::size_t size) noexcept
{
    for (std::size_t i = 0; i < size; ++i)
    {
        if (IsStructureByte(p[i]))
            p[i] = ' ';
    }
}

/// Appends `text`, mended when `bMend` (see MendBytes).
void AppendMended(CImportWriter& out, std::string_view text, bool bMend)
{
    if (text.empty())
        return; // an empty view may carry no pointer at all
    char* const p = out.Reserve(text.size());
    CopyBytes(p, text.data(), text.size());
    if (bMend)
        MendBytes(p, text.size());
    out.Commit(p + text.size());
}

/// A row split for its record: the label and the rest as WriteAxisRow splits them, and
/// whether the label holds bytes that the record writes as blanks.
struct RecordParts
{
    std::string_view label;
    std::string_view rest;
    bool bLabelMended = false;
};

[[gnu::always_inline]] inline RecordParts SplitForRecord(std::string_view row) noexcept
{
    // The label runs up to the first blank (a tab does not split); the rest starts there.
    // Labels are a byte or two long, so a plain loop finds the blank sooner than a library
    // search; no blank leaves the label empty and the whole line as the rest. The same loop
    // notes a byte that the record must not take as it is.
    std::size_t blank = 0;
    unsigned lowest = 0xFF; // the smallest byte of the label; 0x03 and CR lie below 0x0E
    while (blank < row.size() && row[blank] != ' ')
    {
        const auto byte = static_cast<unsigned char>(row[blank]);
        lowest = byte < lowest ? byte : lowest;
        ++blank;
    }
    RecordParts parts;
    parts.bLabelMended = lowest <= static_cast<unsigned char>('\r');
    const std::string_view rawLabel = blank < row.size() ? row.substr(0, blank) : std::string_view();
    parts.label = TrimLeftView(rawLabel);
    parts.rest = TrimLeftView(row.substr(rawLabel.size()));
    // The label's own bytes only: a line without a blank has an empty label, and the trim
    // takes a leading CR away. Such a label is written as it is and mended where it stands.
    if (parts.bLabelMended) [[unlikely]]
        parts.bLabelMended = blank < row.size() && HoldsStructureByte(parts.label);
    return parts;
}

/// IsTruePositionLabel of the parts' label: one without bytes to mend is a TP label when it is
/// just the two letters.
[[gnu::always_inline]] inline bool IsTruePositionRow(const RecordParts& parts) noexcept
{
    if (parts.bLabelMended) [[unlikely]]
        return IsTruePositionLabel(parts.label);
    const std::string_view label = parts.label;
    return label.size() == 2 && (label[0] | 0x20) == 't' && (label[1] | 0x20) == 'p';
}

/// The "Other line Axis" note of a row whose first number cannot be read; gives whether its
/// rest was mended.
bool WriteOtherLine(CImportWriter& out, const RecordParts& parts)
{
    const bool bRestMended = HoldsStructureByte(parts.rest);
    out.Append("Other line Axis [");
    AppendMended(out, parts.label, parts.bLabelMended);
    out.Append("] [");
    AppendMended(out, parts.rest, bRestMended);
    out.Append(']');
    out.EndLine();
    return bRestMended;
}

/// The file header block when it is pending, then the DIM2 record with the numbers for field
/// 1, fields 2 and 3 and field 4, for a row whose bytes up to `readable` may be read.
[[gnu::always_inline]] inline void WriteRecord(CImportWriter& out, ReportFields& fields, const ConvertOptions& options,
                                               const RecordParts& parts, const char* readable, bool bRowMended,
                                               const ReportNumber& forField1, const ReportNumber& forFields23,
                                               const ReportNumber& forField4, WrittenRow& written)
{
    // Most numbers are kept as their digits, and those are never out of range: one test for
    // the three, and then none per number, as exponents come and go from one to the next.
    if (!(forField1.bDigitsExact & forFields23.bDigitsExact & forField4.bDigitsExact)) [[unlikely]]
    {
        const bool bField1 = IsBeyondDoubleRange(forField1);
        const bool bFields23 = IsBeyondDoubleRange(forFields23);
        const bool bField4 = IsBeyondDoubleRange(forField4);
        if (bField1 | bFields23 | bField4)
            written.flags |= WrittenRow::kOutOfRange;
    }
    if (bRowMended) [[unlikely]]
        ++fields.m_nMendedTexts;
    written.flags |= bRowMended ? WrittenRow::kRowMended : 0u;

    if (fields.m_bHeaderPending)
    {
        written.flags |= WriteFileHeaderBlock(out, options, fields) ? WrittenRow::kFolderMended : 0u;
        fields.m_bHeaderPending = 0;
    }

    // The whole record is composed in one reserved stretch of the writer's buffer.
    const std::string_view label = parts.label;
    const std::string& dimName = fields.m_strDimName;
    const std::string& featureName = fields.m_strFeatureName;
    const std::size_t labelField = label.size() < 2 ? 2 : label.size(); // "%-2s"
    char* p = out.Reserve(kDim2.size() + dimName.size() + 1 + featureName.size() + 1 + labelField +
                          4 * (1 + kFixed12_6MaxBytes) + 2);
    std::memcpy(p, kDim2.data(), kDim2.size());
    p += kDim2.size();
    // Each part is copied in one move where it can be, and the next written over what it
    // moved too much; the reserved room has far more than sixteen bytes behind each.
    CopyShort(p, dimName.data(), dimName.size(), SixteenReadable(dimName));
    p += dimName.size();
    *p++ = kSep;
    CopyShort(p, featureName.data(), featureName.size(), SixteenReadable(featureName));
    p += featureName.size();
    *p++ = kSep;
    // A label shorter than two bytes is padded with blanks: the byte behind it is one (for a
    // longer label that is the blank in front of the first number), and so is the second
    // byte behind an empty label.
    CopyShort(p, label.data(), label.size(), !label.empty() && readable - label.data() >= 16);
    p[label.size()] = ' ';
    if (label.empty()) [[unlikely]]
        p[1] = ' ';
    if (parts.bLabelMended) [[unlikely]]
        MendBytes(p, label.size());
    p += labelField;
    // The number of fields 2 and 3 is written once and its field copied.
    *p++ = ' ';
    p = WriteFixed12_6(p, forField1);
    *p++ = ' ';
    char* const thirdField = p;
    p = WriteFixed12_6(p, forFields23);
    const auto thirdBytes = static_cast<std::size_t>(p - thirdField);
    *p++ = ' ';
    // Behind the field there are far more than sixteen bytes of room to read and write.
    CopyShort(p, thirdField, thirdBytes, true);
    p += thirdBytes;
    *p++ = ' ';
    p = WriteFixed12_6(p, forField4);
    out.CommitLine(p);
    out.CountDim2Record();
    written.flags |= WrittenRow::kWritten;
}

constexpr bool IsDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

/// Reads the number that began at `before` and was read up to the comma at `p` once more,
/// with the comma as its point, when it is a decimal comma.
void ReadOnOverComma(const char* before, const char*& p, ReportNumber& number);

/// The number at `p` as ScanReportNumber reads it, bytes before `readable` read eight at a
/// time; with `bDecimalComma`, a comma that stands between digits of a number without a point
/// or exponent is read as its point ("-0,0500").
[[gnu::always_inline]] inline bool ScanRowNumber(const char*& p, const char* readable, ReportNumber& number,
                                                 bool bDecimalComma)
{
    const char* const before = p;
    if (!ScanReportNumber(p, readable, number))
        return false;
    if (bDecimalComma && *p == ',') [[unlikely]]
        ReadOnOverComma(before, p, number);
    return true;
}

void ReadOnOverComma(const char* before, const char*& p, ReportNumber& number)
{
    if (!IsDigit(p[1]) || !IsDigit(p[-1]))
        return;
    const char* begin = before;
    while (IsWhitespace(*begin))
        ++begin;
    for (const char* q = begin; q < p; ++q)
    {
        if (*q == '.' || *q == 'e' || *q == 'E')
            return;
    }
    // The number again with a point in place of the comma, in a copy of its text; one too long
    // for the copy is rather read up to the comma.
    constexpr std::size_t kRoom = 400;
    char text[kRoom + 1];
    std::size_t size = 0;
    const char* q = begin;
    const auto take = [&](bool bDigitsOnly) {
        while (size < kRoom && (bDigitsOnly ? IsDigit(*q) : true))
            text[size++] = *q++;
    };
    while (q < p && size < kRoom)
        text[size++] = *q++;
    if (size < kRoom)
    {
        text[size++] = '.';
        ++q;
    }
    take(true);
    if ((*q | 0x20) == 'e' && size < kRoom)
    {
        text[size++] = *q++;
        if ((*q == '+' || *q == '-') && size < kRoom)
            text[size++] = *q++;
        take(true);
    }
    if (size >= kRoom)
        return;
    text[size] = '\0';
    const char* t = text;
    ReportNumber read;
    if (!ScanReportNumber(t, text + size + 1, read))
        return;
    // The number holds its digits itself, not where they stand in the copy.
    number = read;
    p = begin + (t - text);
}

/// The numbers of a row's rest, as many as asked for up to kCapacity, with where each stands in
/// the rest. The established reading needs three, the reading by name up to kMaxRowNumbers.
template <std::size_t kCapacity>
struct RowCells
{
    std::size_t count = 0;
    std::array<ReportNumber, kCapacity> numbers;
    std::array<std::uint32_t, kCapacity> begins;
    std::array<std::uint32_t, kCapacity> ends;
    const char* stop = nullptr; ///< behind the last number read; the rest's start without one
};

template <std::size_t kCapacity>
void ReadRowCells(std::string_view rest, std::size_t wanted, bool bDecimalComma, RowCells<kCapacity>& cells)
{
    const char* p = rest.data();
    const char* const readable = rest.data() + rest.size();
    cells.count = 0;
    while (cells.count < wanted && cells.count < kCapacity)
    {
        const char* begin = p;
        while (IsWhitespace(*begin))
            ++begin;
        if (!ScanRowNumber(p, readable, cells.numbers[cells.count], bDecimalComma))
            break;
        cells.begins[cells.count] = static_cast<std::uint32_t>(begin - rest.data());
        cells.ends[cells.count] = static_cast<std::uint32_t>(p - rest.data());
        ++cells.count;
    }
    cells.stop = p;
}

/// Which cell (kNoColumn for none) field 1, fields 2 and 3 and field 4 take, and the printed
/// columns of those cells.
struct CellPlacement
{
    RowPlacement::How how = RowPlacement::How::ByPosition;
    std::array<std::size_t, 3> cell{kNoColumn, kNoColumn, kNoColumn};
    std::array<std::size_t, 3> column{kNoColumn, kNoColumn, kNoColumn};
};

template <std::size_t kCapacity>
CellPlacement PlaceCells(const RowCells<kCapacity>& cells, std::size_t restColumn, const ColumnFilling& filling)
{
    CellPlacement placement;
    const std::size_t names = filling.nameEnds.size();
    // A row that gives a number for every name stands in the heading's order; a shorter one
    // where its numbers are printed, when each stands under a name of its own, further right
    // than the one before.
    std::array<std::size_t, kCapacity> printed;
    bool bPlaced = true;
    for (std::size_t k = 0; k < cells.count; ++k)
    {
        if (cells.count >= names)
            printed[k] = k < names ? k : kNoColumn;
        else
        {
            printed[k] = ColumnUnder(filling, restColumn + cells.ends[k]);
            if (printed[k] == kNoColumn || (k > 0 && (printed[k - 1] == kNoColumn || printed[k] <= printed[k - 1])))
                bPlaced = false;
        }
    }
    if (!filling.bByName || !bPlaced)
    {
        placement.how = filling.bByName ? RowPlacement::How::UnderNoName : RowPlacement::How::ByPosition;
        constexpr std::array<std::size_t, 3> kByPosition{1, 2, 0};
        for (std::size_t f = 0; f < 3; ++f)
        {
            if (kByPosition[f] < cells.count)
            {
                placement.cell[f] = kByPosition[f];
                placement.column[f] = printed[kByPosition[f]];
            }
        }
        return placement;
    }
    placement.how = cells.count >= names ? RowPlacement::How::ByName : RowPlacement::How::ByColumns;
    for (std::size_t f = 0; f < 3; ++f)
    {
        placement.column[f] = filling.source[f];
        for (std::size_t k = 0; k < cells.count; ++k)
        {
            if (printed[k] == filling.source[f])
                placement.cell[f] = k;
        }
    }
    return placement;
}

} // namespace

namespace
{
/// WriteAxisRow for a row whose bytes up to `readable` may be read.
[[gnu::always_inline]] inline WrittenRow WriteRow(std::string_view row, const char* readable, ReportFields& fields,
                                                  const ConvertOptions& options, CImportWriter& out, NumberEnds& ends)
{
    WrittenRow written;
    if (row.empty())
        return written;
    const RecordParts parts = SplitForRecord(row);
    bool bRowMended = parts.bLabelMended;

    const bool bTruePosition = IsTruePositionRow(parts);
    // Only the first three numbers stand in a field; the fourth, which the row format also
    // reads, changes nothing that is written, so it is not read at all.
    // Three objects rather than an array, and left unset: the reader fills in each number it
    // reads, and only those it does not read are set to zero below.
    ReportNumber first{ReportNumber::Unset{}};
    ReportNumber second{ReportNumber::Unset{}};
    ReportNumber third{ReportNumber::Unset{}};
    int read = 0;
    if (!bTruePosition)
    {
        // "%lf %lf %lf %lf": reading stops where a number is expected and none begins. The
        // number reader runs on to the NUL behind the line, over whitespace only, where it
        // stops in any case. Three readings written out, each into its own number.
        const char* p = parts.rest.data();
        if (ScanReportNumber(p, readable, first))
        {
            ends[0] = p;
            read = 1;
            if (ScanReportNumber(p, readable, second))
            {
                ends[1] = p;
                read = 2;
                if (ScanReportNumber(p, readable, third))
                {
                    ends[2] = p;
                    read = 3;
                }
            }
        }
        written.numbersRead = read;
        written.stop = p;
        if (read == 0)
            bRowMended |= WriteOtherLine(out, parts);
    }
    else
        written.flags |= WrittenRow::kTruePosition;
    // A number not read (none of a TP row) stands as a zero in its field.
    if (read < 3) [[unlikely]]
    {
        if (read < 1)
            first = ReportNumber();
        if (read < 2)
            second = ReportNumber();
        third = ReportNumber();
    }
    // The established filling: the second number, the third twice, then the first; the fourth
    // number stands in no field.
    WriteRecord(out, fields, options, parts, readable, bRowMended, second, third, first, written);
    return written;
}
} // namespace

WrittenRow WriteAxisRow(std::string_view row, ReportFields& fields, const ConvertOptions& options, CImportWriter& out)
{
    // Only the row's own bytes may be read at once.
    NumberEnds ends;
    return WriteRow(row, row.data() + row.size(), fields, options, out, ends);
}

WrittenRow WriteAxisRow(std::string_view row, ReportFields& fields, const ConvertOptions& options, CImportWriter& out,
                        NumberEnds& ends)
{
    return WriteRow(row, row.data() + row.size() + kReadableBehindRow, fields, options, out, ends);
}

WrittenRow WriteAxisRowAsChosen(std::string_view row, ReportFields& fields, const ConvertOptions& options,
                                const ColumnFilling& filling, CImportWriter& out)
{
    WrittenRow written;
    if (row.empty())
        return written;
    const RecordParts parts = SplitForRecord(row);
    bool bRowMended = parts.bLabelMended;
    const ReportNumber zero;
    const ReportNumber* forFields[3] = {&zero, &zero, &zero};
    RowCells<kMaxRowNumbers> cells;
    if (!IsTruePositionRow(parts))
    {
        ReadRowCells(parts.rest, filling.bByName ? filling.NumbersWanted() : 3, options.reading.bDecimalComma, cells);
        written.numbersRead = static_cast<int>(cells.count < 3 ? cells.count : 3);
        written.stop = cells.stop;
        if (cells.count == 0)
            bRowMended |= WriteOtherLine(out, parts);
        const CellPlacement placement =
            PlaceCells(cells, static_cast<std::size_t>(parts.rest.data() - row.data()), filling);
        for (std::size_t f = 0; f < 3; ++f)
        {
            if (placement.cell[f] != kNoColumn)
                forFields[f] = &cells.numbers[placement.cell[f]];
        }
    }
    else
        written.flags |= WrittenRow::kTruePosition;
    WriteRecord(out, fields, options, parts, row.data() + row.size(), bRowMended, *forFields[0], *forFields[1],
                *forFields[2], written);
    return written;
}

AxisRowParts SplitAxisRow(std::string_view row) noexcept
{
    // Labels are a byte or two long: a plain loop finds the blank sooner than a library search.
    std::size_t blank = 0;
    while (blank < row.size() && row[blank] != ' ')
        ++blank;
    const std::string_view rawLabel = blank < row.size() ? row.substr(0, blank) : std::string_view();
    return {TrimLeftView(rawLabel), TrimLeftView(row.substr(rawLabel.size()))};
}

namespace
{
/// Notes in `reading` that the number that field `field` takes (as RowPlacement counts them)
/// lies beyond the range of a double.
void NoteOutOfRange(const ReportNumber& number, std::size_t field, RowReading& reading) noexcept
{
    if (IsBeyondDoubleRange(number)) [[unlikely]]
        reading.outOfRange |= static_cast<std::uint8_t>(1U << field);
}

/// The reading of a row whose cells are read, `result` holding its parts.
template <std::size_t kCapacity>
void ReadCells(AxisRowReading& result, const ColumnFilling& filling, const RowCells<kCapacity>& cells) noexcept
{
    const std::size_t headingColumns = filling.nameEnds.size();
    const std::string_view rest = result.parts.rest;
    const char* const restEnd = rest.data() + rest.size();
    RowReading& reading = result.reading;
    const std::size_t firstThree = cells.count < 3 ? cells.count : 3;
    reading.numbersRead = static_cast<int>(firstThree);
    for (std::size_t k = 0; k < firstThree; ++k)
        result.numbers[k] = rest.substr(cells.begins[k], cells.ends[k] - cells.begins[k]);
    const char* p = cells.stop;
    if (firstThree == 3)
    {
        // The numbers behind the third fill no field by position: only the words there are
        // counted, as far as the heading names columns.
        p = rest.data() + cells.ends[2];
        if (headingColumns > 3)
            reading.wordsAfter = CountWords(p, restEnd);
    }
    else
    {
        while (p < restEnd && IsWhitespace(*p))
            ++p;
    }
    reading.stopIndex = static_cast<std::size_t>(p - rest.data());
    reading.stopByte = p < restEnd ? *p : '\0';
    if (firstThree == 3 && cells.count > 3)
    {
        // By name the row was read on: it stopped behind its last number.
        const char* stop = cells.stop;
        while (stop < restEnd && IsWhitespace(*stop))
            ++stop;
        if (stop < restEnd && *stop == ',')
        {
            reading.stopIndex = static_cast<std::size_t>(stop - rest.data());
            reading.stopByte = ',';
        }
    }
    // Read by position, a row that is no shorter than its heading has its numbers in the
    // heading's order, and its fields need no look at the columns.
    if (!filling.bByName && static_cast<std::size_t>(reading.numbersRead) + reading.wordsAfter >= headingColumns)
    {
        constexpr std::array<std::size_t, 3> kByPosition{1, 2, 0};
        for (std::size_t f = 0; f < 3; ++f)
        {
            if (const std::size_t k = kByPosition[f]; k < cells.count)
            {
                result.placement.texts[f] = result.numbers[k];
                result.placement.columns[f] = k < headingColumns ? k : kNoColumn;
                NoteOutOfRange(cells.numbers[k], f, reading);
            }
        }
        return;
    }
    const CellPlacement placement = PlaceCells(cells, result.restColumn, filling);
    result.placement.how = placement.how;
    for (std::size_t f = 0; f < 3; ++f)
    {
        result.placement.columns[f] = placement.column[f];
        if (const std::size_t k = placement.cell[f]; k != kNoColumn)
        {
            result.placement.texts[f] = rest.substr(cells.begins[k], cells.ends[k] - cells.begins[k]);
            NoteOutOfRange(cells.numbers[k], f, reading);
        }
    }
}

/// The row split as the row writer splits it; false for a TP row, whose numbers are not read.
bool SplitForReading(std::string_view row, AxisRowReading& result) noexcept
{
    result.parts = SplitAxisRow(row);
    result.restColumn = static_cast<std::size_t>(result.parts.rest.data() - row.data());
    result.reading.bTruePosition = IsTruePositionLabel(result.parts.label);
    return !result.reading.bTruePosition;
}

template <std::size_t kCapacity>
AxisRowReading ReadAxisRowInto(std::string_view row, const ColumnFilling& filling, const ConvertOptions& options,
                               RowCells<kCapacity>& cells) noexcept
{
    // The same steps as the row writer's, with the texts of the numbers kept.
    AxisRowReading result;
    if (!SplitForReading(row, result))
        return result;
    ReadRowCells(result.parts.rest, filling.bByName ? filling.NumbersWanted() : 3, options.reading.bDecimalComma,
                 cells);
    ReadCells(result, filling, cells);
    return result;
}
} // namespace

AxisRowReading ReadWrittenAxisRow(std::string_view row, const WrittenRow& written, const NumberEnds& ends,
                                  const ColumnFilling& filling) noexcept
{
    AxisRowReading result;
    if (!SplitForReading(row, result))
        return result;
    // The cells as ReadRowCells finds them: each begins behind the whitespace after the one
    // before, or after the rest's start.
    const char* const rest = result.parts.rest.data();
    RowCells<3> cells;
    cells.count = static_cast<std::size_t>(written.numbersRead);
    const char* p = rest;
    for (std::size_t k = 0; k < cells.count; ++k)
    {
        while (IsWhitespace(*p))
            ++p;
        cells.begins[k] = static_cast<std::uint32_t>(p - rest);
        p = ends[k];
        cells.ends[k] = static_cast<std::uint32_t>(p - rest);
    }
    cells.stop = written.stop;
    ReadCells(result, filling, cells);
    return result;
}

AxisRowReading ReadAxisRow(std::string_view row, const ColumnFilling& filling, const ConvertOptions& options) noexcept
{
    // The established reading takes three numbers; by name a row is read for every name.
    if (!filling.bByName)
    {
        RowCells<3> cells;
        return ReadAxisRowInto(row, filling, options, cells);
    }
    RowCells<kMaxRowNumbers> cells;
    return ReadAxisRowInto(row, filling, options, cells);
}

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
constexpr double kLargestDouble = std::numeric_limits<double>::max();
constexpr std::string_view kDim2 = "DIM2: ";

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

} // namespace

WrittenRow WriteAxisRow(std::string_view row, ReportFields& fields, const ConvertOptions& options, CImportWriter& out)
{
    WrittenRow written;
    if (row.empty())
        return written;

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
    bool bLabelMended = lowest <= static_cast<unsigned char>('\r');
    const std::string_view rawLabel = blank < row.size() ? row.substr(0, blank) : std::string_view();
    const std::string_view label = TrimLeftView(rawLabel);
    const std::string_view rest = TrimLeftView(row.substr(rawLabel.size()));
    // The label's own bytes only: a line without a blank has an empty label, and the trim
    // takes a leading CR away. Such a label is written as it is and mended where it stands.
    if (bLabelMended) [[unlikely]]
        bLabelMended = blank < row.size() && HoldsStructureByte(label);
    bool bRowMended = bLabelMended;

    const bool bTruePosition = IsTruePositionLabel(label);
    // Only the first three numbers stand in a field; the fourth, which the row format also
    // reads, changes nothing that is written, so it is not read at all.
    // Three objects of 32 bytes rather than an array of 96: those are set up with a few wide
    // stores, an array of that size with a string instruction that takes far longer to start.
    ReportNumber first;
    ReportNumber second;
    ReportNumber third;
    ReportNumber* const numbers[3] = {&first, &second, &third};
    if (!bTruePosition)
    {
        // "%lf %lf %lf %lf": reading stops where a number is expected and none begins. The
        // number reader runs on to the NUL behind the line, over whitespace only, where it
        // stops in any case.
        const char* p = rest.data();
        int read = 0;
        while (read < 3 && ScanReportNumber(p, *numbers[read]))
            ++read;
        written.numbersRead = read;
        written.stop = p;
        // Most numbers are kept as their digits, and those are never out of range: one test
        // for the three.
        if (!(first.bDigitsExact & second.bDigitsExact & third.bDigitsExact)) [[unlikely]]
        {
            // Without a branch per number: exponents come and go from one number to the next.
            if (IsBeyondDoubleRange(first) | IsBeyondDoubleRange(second) | IsBeyondDoubleRange(third))
                written.flags |= WrittenRow::kOutOfRange;
        }
        if (read == 0)
        {
            const bool bRestMended = HoldsStructureByte(rest);
            bRowMended |= bRestMended;
            out.Append("Other line Axis [");
            AppendMended(out, label, bLabelMended);
            out.Append("] [");
            AppendMended(out, rest, bRestMended);
            out.Append(']');
            out.EndLine();
        }
    }
    else
        written.flags |= WrittenRow::kTruePosition;
    if (bRowMended) [[unlikely]]
        ++fields.m_nMendedTexts;
    written.flags |= bRowMended ? WrittenRow::kRowMended : 0u;

    if (fields.m_bHeaderPending)
    {
        written.flags |= WriteFileHeaderBlock(out, options, fields) ? WrittenRow::kFolderMended : 0u;
        fields.m_bHeaderPending = 0;
    }

    // The whole record is composed in one reserved stretch of the writer's buffer.
    const std::string_view dimName = fields.m_strDimName;
    const std::string_view featureName = fields.m_strFeatureName;
    const std::size_t labelField = label.size() < 2 ? 2 : label.size(); // "%-2s"
    char* p = out.Reserve(kDim2.size() + dimName.size() + 1 + featureName.size() + 1 + labelField +
                          4 * (1 + kFixed12_6MaxBytes) + 2);
    std::memcpy(p, kDim2.data(), kDim2.size());
    p += kDim2.size();
    CopyBytes(p, dimName.data(), dimName.size());
    p += dimName.size();
    *p++ = kSep;
    CopyBytes(p, featureName.data(), featureName.size());
    p += featureName.size();
    *p++ = kSep;
    // Two blanks go first and the label over them: a label shorter than two bytes is padded.
    p[0] = ' ';
    p[1] = ' ';
    CopyBytes(p, label.data(), label.size());
    if (bLabelMended) [[unlikely]]
        MendBytes(p, label.size());
    p += labelField;
    // The established filling: the second number, the third twice, then the first; the fourth
    // number stands in no field. The third is written once and its field copied.
    *p++ = ' ';
    p = WriteFixed12_6(p, second);
    *p++ = ' ';
    char* const thirdField = p;
    p = WriteFixed12_6(p, third);
    const auto thirdBytes = static_cast<std::size_t>(p - thirdField);
    *p++ = ' ';
    CopyBytes(p, thirdField, thirdBytes);
    p += thirdBytes;
    *p++ = ' ';
    p = WriteFixed12_6(p, first);
    out.CommitLine(p);
    out.CountDim2Record();
    written.flags |= WrittenRow::kWritten;
    return written;
}

AxisRowParts SplitAxisRow(std::string_view row) noexcept
{
    const std::size_t blank = row.find(' ');
    const std::string_view rawLabel = blank != std::string_view::npos ? row.substr(0, blank) : std::string_view();
    return {TrimLeftView(rawLabel), TrimLeftView(row.substr(rawLabel.size()))};
}

AxisRowReading ReadAxisRow(std::string_view row, std::size_t headingColumns) noexcept
{
    // The same steps as the row writer's, with the texts of the numbers kept.
    AxisRowReading result;
    result.parts = SplitAxisRow(row);
    const std::string_view label = result.parts.label;
    const std::string_view rest = result.parts.rest;
    RowReading& reading = result.reading;
    if (IsTruePositionLabel(label))
    {
        reading.bTruePosition = true;
        return result;
    }
    const char* p = rest.data();
    const char* const restEnd = rest.data() + rest.size();
    ReportNumber number;
    while (reading.numbersRead < 3)
    {
        const char* begin = p;
        while (IsWhitespace(*begin))
            ++begin;
        if (!ScanReportNumber(p, number))
            break;
        result.numbers[static_cast<std::size_t>(reading.numbersRead)] =
            std::string_view(begin, static_cast<std::size_t>(p - begin));
        if (IsBeyondDoubleRange(number)) [[unlikely]]
            reading.outOfRange |= static_cast<std::uint8_t>(1U << reading.numbersRead);
        ++reading.numbersRead;
    }
    if (reading.numbersRead == 3)
    {
        // The numbers behind the third fill no field: only the words there are counted, as far
        // as the heading names columns.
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
    return result;
}

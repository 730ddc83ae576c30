// One axis row: label and numbers, the "Other line Axis" note for a row whose numbers cannot be
// read, the file header block before a report's first row, and the DIM2 record. Everything is
// composed straight into the import writer's buffer; no user text is ever used as a pattern.
// Hot path: rerun the conversion benchmark after a change.
#include "ByteCopy.h"
#include "NumberFormat.h"
#include "NumberScan.h"
#include "ReportConverter.h"
#include "StringRules.h"

#include <string_view>

namespace
{

constexpr char kSep = CImportWriter::kFieldSeparator;

void WriteFileHeader(CImportWriter& out, int varName, std::string_view databasePath,
                     std::string_view partName, std::int32_t statsCount, std::string_view date,
                     std::string_view time)
{
    out.Append("READLOCK:10");
    out.Append(kSep);
    out.Append(" WRITELOCK:20");
    out.Append(kSep);
    out.Append(" MEMPAGES:64");
    out.Append(kSep);
    out.Append(" VARNAME:");
    out.AppendInt(varName);
    out.Append(kSep);
    out.Append(" CONTROLCALC:0");
    out.Append(kSep);
    out.Append(" USERID:0");
    out.Append(kSep);
    out.EndLine();

    if (!databasePath.empty())
    {
        out.Append(" DIRECTORY: ");
        out.Append(databasePath);
        out.EndLine();
    }

    out.Append("FILE: ");
    out.Append(partName);
    out.Append("  ");
    out.AppendInt(statsCount);
    out.Append(' ');
    out.Append(date);
    out.Append(' ');
    out.Append(time);
    out.EndLine();
}

} // namespace

std::int32_t CReportConverter::WriteAxisRow(const std::string& line)
{
    if (line.empty())
        return 0;

    // The label runs up to the first blank (a tab does not split); the rest starts there.
    // Labels are a byte or two long, so a plain loop finds the blank sooner than a library
    // search; no blank leaves the label empty and the whole line as the rest.
    const std::string_view text = line;
    std::size_t blank = 0;
    while (blank < text.size() && text[blank] != ' ')
        ++blank;
    const std::string_view rawLabel = blank < text.size() ? text.substr(0, blank) : std::string_view();
    const std::string_view label = TrimLeftView(rawLabel);
    const std::string_view rest = TrimLeftView(text.substr(rawLabel.size()));

    // "TP" in any case; only 't'/'T' and 'p'/'P' become 't' and 'p' with the 0x20 bit set.
    const bool bTruePosition = label.size() == 2 && (label[0] | 0x20) == 't' && (label[1] | 0x20) == 'p';
    // Only the first three numbers stand in a field; the fourth, which the row format also
    // reads, changes nothing that is written, so it is not read at all.
    ReportNumber numbers[3];
    CImportWriter& out = *m_pImportFile;
    if (!bTruePosition)
    {
        // "%lf %lf %lf %lf": reading stops where a number is expected and none begins. The
        // rest ends where the line ends, at the NUL behind the string's bytes, where the
        // number reader stops in any case.
        const char* p = rest.data();
        int read = 0;
        while (read < 3 && ScanReportNumber(p, numbers[read]))
            ++read;
        if (read == 0)
        {
            out.Append("Other line Axis [");
            out.Append(label);
            out.Append("] [");
            out.Append(rest);
            out.Append(']');
            out.EndLine();
        }
    }

    if (m_bHeaderPending)
    {
        WriteFileHeader(out, m_nVarName, m_strDatabasePath, m_strPartName, m_nStatsCount, m_strDate,
                        m_strTime);
        m_bHeaderPending = 0;
    }

    out.Append("DIM2: ");
    out.Append(m_strDimName);
    out.Append(kSep);
    out.Append(m_strFeatureName);
    out.Append(kSep);
    out.Append(label);
    if (label.size() < 2) // "%-2s"
        out.Append(std::string_view("  ", 2 - label.size()));
    // The established filling: the second number, the third twice, then the first; the fourth
    // number stands in no field. The third is written once and its field copied.
    char* p = out.Reserve(4 * (1 + kFixed12_6MaxBytes));
    *p++ = ' ';
    p = WriteFixed12_6(p, numbers[1]);
    *p++ = ' ';
    char* const third = p;
    p = WriteFixed12_6(p, numbers[2]);
    const auto thirdBytes = static_cast<std::size_t>(p - third);
    *p++ = ' ';
    CopyBytes(p, third, thirdBytes);
    p += thirdBytes;
    *p++ = ' ';
    p = WriteFixed12_6(p, numbers[0]);
    out.Commit(p);
    out.EndLine();
    out.CountDim2Record();
    return 1;
}

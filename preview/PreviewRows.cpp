// The rows of the preview. A row's record fields are not worked out anew: the row is handed
// once more to the converter's own row writer, into memory, and the four number fields are
// taken from the DIM2 record it writes, so that the preview shows the very bytes of the import
// file. The report's texts are shown as the report means them: RTF escapes decoded and bytes
// taken in the report's code page.
#include "preview/PreviewRows.h"

#include "batch/ToleranceCheck.h"
#include "codec/CodePage.h"
#include "codec/RtfText.h"
#include "convert/AxisRow.h"
#include "convert/RowDoubt.h"
#include "convert/StringRules.h"
#include "convert/StringSink.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace
{
/// The words of a text, split at whitespace.
std::vector<std::string> WordsOf(std::string_view text)
{
    std::vector<std::string> words;
    ForEachWord(text, [&words](std::string_view word) { words.emplace_back(word); });
    return words;
}

bool SameName(std::string_view a, std::string_view b)
{
    return EqualNoCase(a, b);
}

/// "+TOL", "fields 2 and 3", ... : the name of a heading's column, or "column n" without one.
std::string NameAt(const std::vector<std::string>& names, std::size_t index)
{
    return index < names.size() ? names[index] : "column " + std::to_string(index + 1);
}

/// How the records' fields are filled under a heading of these names: the second number
/// goes to field 1, the third to fields 2 and 3, the first to field 4; the rest to none.
std::string FillLine(const std::vector<std::string>& names)
{
    std::string line = names.empty() ? std::string("Without a heading") : "Under the heading";
    for (const std::string& name : names)
        line += " " + name;
    line += ": field 1 holds " + NameAt(names, 1) + ", fields 2 and 3 hold " + NameAt(names, 2) + ", field 4 holds " +
            NameAt(names, 0);
    if (names.size() > 3)
    {
        line += "; ";
        for (std::size_t i = 3; i < names.size(); ++i)
            line += (i > 3 ? (i + 1 == names.size() ? " and " : ", ") : "") + names[i];
        line += names.size() == 4 ? " is in no field" : " are in no field";
    }
    return line + " (TP rows: four zeros)";
}

/// Whether a name holds a backslash before a letter or an apostrophe: an RTF control word or
/// escape that the records carry as it stands.
bool HoldsEscape(std::string_view name)
{
    for (std::size_t i = 0; i + 1 < name.size(); ++i)
    {
        const char next = name[i + 1];
        if (name[i] == '\\' && ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '\''))
            return true;
    }
    return false;
}

/// The flag of what made the row's reading fall short, as the checks of the run name it.
std::uint16_t DoubtFlag(const RowReading& reading, std::size_t headingColumns)
{
    switch (RowDoubtOf(reading, headingColumns))
    {
    case RowDoubt::None:
        break;
    case RowDoubt::Unreadable:
        return kFlagUnreadable;
    case RowDoubt::Short:
        return kFlagShortRow;
    case RowDoubt::DecimalComma:
        return kFlagDecimalComma;
    }
    return 0;
}

/// The row's own warnings, as the checks of the run name them.
std::uint16_t ReadingFlags(const RowReading& reading, std::size_t headingColumns)
{
    const std::uint16_t range = reading.outOfRange != 0 ? kFlagOutOfRange : 0;
    return static_cast<std::uint16_t>(range | DoubtFlag(reading, headingColumns));
}

/// The four number fields at the end of a DIM2 record (its CR LF taken off): each is its
/// number, filled up with blanks in front to twelve characters, after one blank.
std::array<std::string_view, 4> NumberFields(std::string_view record)
{
    std::array<std::string_view, 4> fields{};
    std::size_t end = record.size();
    for (std::size_t n = 4; n-- > 0;)
    {
        std::size_t begin = end;
        while (begin > 0 && record[begin - 1] != ' ')
            --begin;
        const std::size_t width = std::max<std::size_t>(end - begin, 12);
        begin = end >= width ? end - width : 0;
        fields[n] = record.substr(begin, end - begin);
        end = begin > 0 ? begin - 1 : 0;
    }
    return fields;
}
} // namespace

CPreviewRows::CPreviewRows(CPreviewTable& table, ConvertOptions options) : m_table(table), m_options(std::move(options))
{}

void CPreviewRows::Start(std::string shownName, int codePage)
{
    m_nReport = m_table.AddReport(std::move(shownName));
    m_nCodePage = codePage != 0 ? codePage : kDefaultCodePage;
    m_strPart.clear();
    m_nPartFlags = 0;
    m_block = CPreviewTable::Block{};
    m_block.report = m_nReport;
    m_nBlock = -1;
    m_nBlockFlags = 0;
    m_heading.clear();
    m_nNulCutLine = 0;
    m_nLastRowLine = -1;
}

std::string CPreviewRows::Shown(std::string_view text) const
{
    std::string shown = PlainTextOfRtf(text, m_nCodePage);
    // Control bytes would act on a terminal or a spreadsheet: a report's text shows them as
    // blanks (the flag column says when the records got blanks for them too).
    for (char& c : shown)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            c = ' ';
    }
    return shown;
}

std::string CPreviewRows::Plain(std::string_view text) const
{
    const std::string plain = Shown(text);
    return std::string(TrimLeftView(TrimRightView(plain)));
}

void CPreviewRows::OnPartHeader(const PartHeaderObservation& header)
{
    m_strPart = Plain(header.partName);
    m_nPartFlags = HoldsEscape(header.partName) ? kFlagEscapeInName : 0;
}

void CPreviewRows::OnDimension(const DimensionObservation& dimension)
{
    m_block = CPreviewTable::Block{};
    m_block.report = m_nReport;
    m_block.part = m_strPart;
    m_block.dimension = Plain(dimension.dimensionName);
    m_block.feature = Plain(dimension.featureName);
    m_nBlock = -1;
    const std::string_view variable =
        m_options.naming == NamingChoice::FeatureName ? dimension.featureName : dimension.dimensionName;
    m_nBlockFlags = static_cast<std::uint16_t>(m_nPartFlags | (variable.empty() ? kFlagEmptyName : 0));
    if (HoldsEscape(dimension.dimensionName) || HoldsEscape(dimension.featureName))
        m_nBlockFlags |= kFlagEscapeInName;
}

void CPreviewRows::OnHeading(const HeadingObservation& heading)
{
    m_heading.clear();
    for (const std::string_view name : heading.names)
        m_heading.push_back(Plain(name));
    m_block.columnOfWord.clear();
    m_nBlock = -1; // the same block under another heading is a block of its own here
    m_table.AddFillLine(FillLine(m_heading));
}

void CPreviewRows::OnRow(const RowObservation& row)
{
    if (!m_table.HasRoom())
    {
        m_table.CountRow(); // counted only: its texts are not even looked at
        return;
    }
    if (m_nBlock < 0)
    {
        // The block's columns are made when its first row is kept, so that a report of a
        // million blocks beyond the table's rows makes none.
        std::vector<std::size_t> occurrences;
        m_block.columnOfWord.clear();
        for (std::size_t i = 0; i < m_heading.size(); ++i)
        {
            std::size_t occurrence = 1;
            for (std::size_t j = 0; j < i; ++j)
                occurrence += m_heading[j] == m_heading[i] ? 1u : 0u;
            m_block.columnOfWord.push_back(m_table.ReportColumn(m_heading[i], occurrence));
        }
        m_nBlock = m_table.AddBlock(m_block);
    }

    CPreviewTable::Row kept;
    kept.line = row.place.line;
    kept.block = static_cast<std::uint32_t>(m_nBlock);
    kept.flags = static_cast<std::uint16_t>(m_nBlockFlags | ReadingFlags(row.reading, row.headingColumns));
    if (row.place.line == m_nNulCutLine)
        kept.flags |= kFlagNulCut;
    kept.texts = Plain(row.label);
    kept.texts += '\0';
    const std::vector<std::string> words = WordsOf(Shown(row.rest));
    const std::size_t wordCount = std::min<std::size_t>(words.size(), 0xFFFF);
    for (std::size_t i = 0; i < wordCount; ++i)
    {
        if (i >= m_heading.size())
            m_table.PositionColumn(i);
        kept.texts += words[i];
        kept.texts += '\0';
    }
    kept.words = static_cast<std::uint16_t>(wordCount);
    AppendRecordFields(row, kept.texts);

    // The tolerance band, where the heading names all four of its columns.
    std::array<std::optional<std::size_t>, 4> at;
    static constexpr std::array<std::string_view, 4> kBand{"NOMINAL", "+TOL", "-TOL", "MEAS"};
    for (std::size_t i = 0; i < m_heading.size(); ++i)
    {
        for (std::size_t b = 0; b < kBand.size(); ++b)
        {
            if (!at[b] && SameName(m_heading[i], kBand[b]))
                at[b] = i;
        }
    }
    if (!row.reading.bTruePosition &&
        std::all_of(at.begin(), at.end(), [&](const auto& index) { return index && *index < words.size(); }))
    {
        const std::optional<bool> outside =
            IsOutOfTolerance(words[*at[0]], words[*at[1]], words[*at[2]], words[*at[3]]);
        if (outside.value_or(false))
            kept.flags |= kFlagOutOfTolerance;
    }
    if (m_table.AddRow(std::move(kept)))
        m_nLastRowLine = row.place.line;
}

void CPreviewRows::OnNulCut(const NulCutObservation& cut)
{
    m_nNulCutLine = cut.place.line;
}

void CPreviewRows::OnMend(const MendObservation& mend)
{
    if (mend.text == MendObservation::Text::DimensionLine)
        m_nBlockFlags |= kFlagMended;
    // Told right after the row whose texts held the bytes.
    if (mend.text == MendObservation::Text::Row && mend.place.line == m_nLastRowLine && m_table.RowCount() > 0)
        m_table.AddFlags(m_table.RowCount() - 1, kFlagMended);
}

void CPreviewRows::AppendRecordFields(const RowObservation& row, std::string& texts)
{
    // Label, blank and rest split again exactly as the converter split them: the label holds
    // no blank, and the rest was trimmed on the left.
    m_strRow.assign(row.label);
    m_strRow += ' ';
    m_strRow.append(row.rest);
    m_strRecord.clear();
    m_fields.m_bHeaderPending = 0;
    {
        CStringSink sink(m_strRecord);
        CImportWriter writer(sink, m_writeMemory);
        WriteAxisRow(m_strRow, m_fields, m_options, writer);
        writer.Flush();
    }
    std::string_view record = m_strRecord;
    if (record.ends_with("\r\n"))
        record.remove_suffix(2);
    record = record.substr(record.rfind('\n') == std::string_view::npos ? 0 : record.rfind('\n') + 1);
    for (const std::string_view field : NumberFields(record))
    {
        texts += field;
        texts += '\0';
    }
}

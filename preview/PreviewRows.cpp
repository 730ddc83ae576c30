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

/// How the records' fields are filled under a heading of these names, by position (the second
/// number to field 1, the third to fields 2 and 3, the first to field 4) or by its names; the
/// rest go to none.
std::string FillLine(const std::vector<std::string>& names, const ColumnFilling& filling)
{
    std::string line = names.empty() ? std::string("Without a heading") : "Under the heading";
    for (const std::string& name : names)
        line += " " + name;
    line += filling.bByName ? ", by name" : ", by position";
    const std::array<std::size_t, 3>& source = filling.source;
    line += ": field 1 holds " + NameAt(names, source[0]) + ", fields 2 and 3 hold " + NameAt(names, source[1]) +
            ", field 4 holds " + NameAt(names, source[2]);
    // Field 4 is the measured value's: a heading that puts another column there says so.
    if (!names.empty() && !IsMeasuredValueName(NameAt(names, source[2])))
        line += " (a heading with MEAS first puts the measured value there)";
    std::vector<std::string> none;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if (std::find(source.begin(), source.end(), i) == source.end())
            none.push_back(names[i]);
    }
    if (!none.empty())
    {
        line += "; ";
        for (std::size_t i = 0; i < none.size(); ++i)
            line += (i > 0 ? (i + 1 == none.size() ? " and " : ", ") : "") + none[i];
        line += none.size() == 1 ? " is in no field" : " are in no field";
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

std::string CPreviewRows::PlainName(std::string_view name) const
{
    if (!m_options.reading.bDecodeNames)
        return Plain(name);
    // Decoded, a name is in code page 1252 whatever the report's own.
    const std::string plain = PlainTextOfRtf(name, kDefaultCodePage);
    std::string shown(TrimLeftView(TrimRightView(plain)));
    for (char& c : shown)
    {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    }
    return shown;
}

void CPreviewRows::OnPartHeader(const PartHeaderObservation& header)
{
    m_strPart = PlainName(header.partName);
    m_nPartFlags = HoldsEscape(header.partName) ? kFlagEscapeInName : 0;
}

void CPreviewRows::OnDimension(const DimensionObservation& dimension)
{
    m_block = CPreviewTable::Block{};
    m_block.report = m_nReport;
    m_block.part = m_strPart;
    m_block.dimension = PlainName(dimension.dimensionName);
    m_block.feature = PlainName(dimension.featureName);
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
    if (heading.filling != nullptr)
        m_filling = *heading.filling;
    m_table.AddFillLine(FillLine(m_heading, m_filling));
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
    const bool bUnreadable = !row.reading.bTruePosition && row.reading.numbersRead == 0;
    const std::vector<std::string> words = bUnreadable ? std::vector<std::string>{Plain(row.rest)} : PrintedCells(row);
    kept.bAsPrinted = bUnreadable;
    if (bUnreadable)
        m_table.AsPrintedColumn();
    const std::size_t wordCount = std::min<std::size_t>(words.size(), 0xFFFF);
    for (std::size_t i = 0; i < wordCount; ++i)
    {
        if (i >= m_heading.size() && !bUnreadable)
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
    if (!row.reading.bTruePosition && !bUnreadable &&
        std::all_of(at.begin(), at.end(), [&](const auto& index) { return index && *index < words.size(); }))
    {
        // Read as the records read them: with decimal commas chosen, "1,5" is 1.5.
        const auto read = [&](std::size_t index) {
            std::string word = words[index];
            const std::size_t comma = word.find(',');
            if (m_options.reading.bDecimalComma && comma != std::string::npos && comma > 0 &&
                word.find('.') == std::string::npos && comma + 1 < word.size())
                word[comma] = '.';
            return word;
        };
        const std::optional<bool> outside = IsOutOfTolerance(read(*at[0]), read(*at[1]), read(*at[2]), read(*at[3]));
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

std::vector<std::string> CPreviewRows::PrintedCells(const RowObservation& row) const
{
    // A row of fewer words than its heading names stands in fixed-width columns: each word
    // under the name whose column it ends in, blanks between, when each has a name of its own.
    std::vector<std::string_view> raw;
    ForEachWord(row.rest, [&raw](std::string_view word) { raw.push_back(word); });
    if (raw.size() < m_heading.size())
    {
        std::vector<std::string> cells(m_heading.size());
        std::size_t before = kNoColumn;
        bool bPlaced = true;
        for (const std::string_view word : raw)
        {
            // A control word behind a number ("0.0125\\par") is not printed.
            const std::size_t printed = word.substr(0, word.find('\\')).size();
            const auto end = static_cast<std::size_t>(word.data() - row.rest.data()) + printed + row.restColumn;
            const std::size_t column = ColumnUnder(m_filling, end);
            if (column == kNoColumn || column >= cells.size() || (before != kNoColumn && column <= before))
            {
                bPlaced = false;
                break;
            }
            cells[column] = Plain(word);
            before = column;
        }
        if (bPlaced)
            return cells;
    }
    return WordsOf(Shown(row.rest));
}

void CPreviewRows::AppendRecordFields(const RowObservation& row, std::string& texts)
{
    // Label and rest put together again as the converter split them: the label holds no
    // blank, and the rest stands where it stood on the line, as the filling by name needs.
    m_strRow.assign(row.label);
    if (!row.label.empty())
        m_strRow.append(row.restColumn > row.label.size() ? row.restColumn - row.label.size() : 1, ' ');
    m_strRow.append(row.rest);
    m_strRecord.clear();
    m_fields.m_bHeaderPending = 0;
    {
        CStringSink sink(m_strRecord);
        CImportWriter writer(sink, m_writeMemory);
        if (m_options.ReadsAsChosen())
            WriteAxisRowAsChosen(m_strRow, m_fields, m_options, m_filling, writer);
        else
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

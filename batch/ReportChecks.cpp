// The checks of a report, made from what the converter tells while it converts: rows it could
// not read or read only in part, numbers beyond the range of a double, headings whose column order the records do not follow, names
// that are empty or carry RTF escapes, bytes that ended or cut the reading, and a report that
// stops inside a block. Each kind keeps its count and its first few places.
#include "batch/ReportChecks.h"

#include "convert/HeadingLayouts.h"
#include "convert/RowDoubt.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace
{
using Kind = BatchWarning::Kind;

WarningExample Example(std::int64_t line, std::string_view dimension = {}, std::string subject = {}, int numbers = 0,
                       std::size_t columns = 0, std::string which = {})
{
    return WarningExample{line, std::string(dimension), std::move(subject), numbers, columns, std::move(which)};
}

/// Quoted report text is cut to this many bytes, so that a long line keeps a message short.
constexpr std::size_t kSubjectLimit = 60;

/// The text without the RTF control words at its end ("n/a\\par" gives "n/a").
std::string_view WithoutTrailingControlWords(std::string_view text)
{
    for (;;)
    {
        const std::size_t backslash = text.rfind('\\');
        if (backslash == std::string_view::npos)
            return text;
        const std::string_view word = text.substr(backslash + 1);
        const bool bControlWord = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        });
        if (!bControlWord)
            return text;
        text = text.substr(0, backslash);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
    }
}

std::string Shortened(std::string_view text)
{
    text = WithoutTrailingControlWords(text);
    if (text.size() <= kSubjectLimit)
        return std::string(text);
    return std::string(text.substr(0, kSubjectLimit)) + "...";
}

/// A row as a warning quotes it: its label and its rest, before they are shortened.
std::string RowSubject(const RowObservation& row)
{
    std::string subject;
    if (!row.label.empty())
        subject = std::string(row.label) + " ";
    subject += row.rest.substr(0, 2 * kSubjectLimit);
    return subject;
}

/// An RTF control word or escape: a backslash before a letter, an apostrophe (\'c4) or
/// another backslash, brace or symbol that RTF gives a meaning.
bool HoldsRtfEscape(std::string_view name)
{
    // Names seldom hold a backslash at all: the library search skips them quickly.
    for (std::size_t i = name.find('\\'); i != std::string_view::npos && i + 1 < name.size();
         i = name.find('\\', i + 1))
    {
        const char next = name[i + 1];
        if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '\'' || next == '\\' ||
            next == '{' || next == '}' || next == '~' || next == '-' || next == '_' || next == '*')
            return true;
    }
    return false;
}
/// Which of a short row's numbers the record's fields took, and from under which names:
/// "by position: field 1 holds -28.600 (NOMINAL), fields 2 and 3 hold -0.023 (DEV), field 4
/// holds -28.623 (MEAS)".
const std::vector<std::string> kNoNames;

std::string FilledWords(const RowPlacement& placement, const std::vector<std::string>& names)
{
    std::string words;
    switch (placement.how)
    {
    case RowPlacement::How::ByPosition:
        words = "by position: ";
        break;
    case RowPlacement::How::ByName:
        words = "by name: ";
        break;
    case RowPlacement::How::ByColumns:
        words = "by name, each number under the name it is printed under: ";
        break;
    case RowPlacement::How::UnderNoName:
        words = "a number stands under no name of the heading, so by position: ";
        break;
    }
    for (std::size_t f = 0; f < placement.texts.size(); ++f)
    {
        const std::string_view text = placement.texts[f];
        const std::size_t column = placement.columns[f];
        words += f == 0 ? "" : ", ";
        words += FieldWords(f);
        words += f == 1 ? " hold " : " holds ";
        words += text.empty() ? std::string_view("0") : text.substr(0, kSubjectLimit);
        if (column < names.size())
            words += " (" + names[column] + (text.empty() ? " is blank)" : ")");
        else if (text.empty())
            words += " (no number)";
    }
    return words;
}
} // namespace

void CReportChecks::Start(const std::string& path)
{
    m_strPath = path;
    ++m_nReport;
    m_seen.fill(false);
    m_nHeadings = 0;
    m_nLastHeading = -1;
    m_end = ReadingEnd{};
    m_bSawContent = false;
}

ForeignFile CReportChecks::NoReportContent() const noexcept
{
    if (m_bSawContent || m_end.how == ReadingEnd::How::NotAReport)
        return ForeignFile::None;
    if (m_end.lines == 0 && m_end.how == ReadingEnd::How::EndOfFile)
        return ForeignFile::Empty;
    return m_end.bBeganAsRtf ? ForeignFile::None : ForeignFile::NoReport;
}

BatchWarning& CReportChecks::Of(Kind kind)
{
    const auto index = static_cast<std::size_t>(kind);
    if (!m_seen[index]) [[unlikely]]
        Begin(kind);
    return m_kinds[index];
}

void CReportChecks::Begin(Kind kind)
{
    const auto index = static_cast<std::size_t>(kind);
    m_seen[index] = true;
    // Emptied rather than made anew, so that a report's warning reuses the memory of the
    // report before; the path is set when the warning is handed on.
    BatchWarning& warning = m_kinds[index];
    warning.kind = kind;
    warning.count = 0;
    warning.examples.clear();
    warning.heading.clear();
    warning.sentence.clear();
}

bool CReportChecks::Count(Kind kind)
{
    BatchWarning& warning = Of(kind);
    ++warning.count;
    // Blanks written for structure bytes are said once per report, at their first place.
    const std::size_t limit = kind == Kind::Mended ? 1 : BatchWarning::kExampleLimit;
    return warning.examples.size() < limit;
}

void CReportChecks::Keep(Kind kind, WarningExample example)
{
    example.dimension = Shortened(example.dimension);
    m_kinds[static_cast<std::size_t>(kind)].examples.push_back(std::move(example));
}

void CReportChecks::Add(Kind kind, WarningExample example)
{
    if (Count(kind))
        Keep(kind, std::move(example));
}

void CReportChecks::OnPartHeader(const PartHeaderObservation& header)
{
    m_bSawContent = true;
    if (HoldsRtfEscape(header.partName) && Count(Kind::EscapeInName))
        Keep(Kind::EscapeInName, Example(header.place.line, {}, Shortened(header.partName), 0, 0, "part name"));
}

void CReportChecks::OnDimension(const DimensionObservation& dimension)
{
    m_bSawContent = true;
    // Every block's names pass here: most have the name that the records take and come from a
    // line without a backslash, and need nothing more (nor the setup of what does).
    const std::string_view variable =
        m_naming == NamingChoice::FeatureName ? dimension.featureName : dimension.dimensionName;
    if (!variable.empty() && !dimension.bMayHoldEscape) [[likely]]
        return;
    CheckDimensionNames(dimension);
}

void CReportChecks::CheckDimensionNames(const DimensionObservation& dimension)
{
    const bool bByFeature = m_naming == NamingChoice::FeatureName;
    const std::string_view variable = bByFeature ? dimension.featureName : dimension.dimensionName;
    // Reports that leave a name empty mostly leave it so in every block: past the first few
    // they are only counted, and nothing is copied.
    if (variable.empty() && Count(Kind::EmptyName))
    {
        Keep(Kind::EmptyName, Example(dimension.place.line, dimension.dimensionName, {}, 0, 0,
                                      bByFeature ? "feature name" : "dimension name"));
    }
    // A line without a backslash needs no search at all.
    if (!dimension.bMayHoldEscape)
        return;
    if (HoldsRtfEscape(dimension.dimensionName) && Count(Kind::EscapeInName))
    {
        Keep(Kind::EscapeInName, Example(dimension.place.line, dimension.dimensionName,
                                         Shortened(dimension.dimensionName), 0, 0, "dimension name"));
    }
    if (HoldsRtfEscape(dimension.featureName) && Count(Kind::EscapeInName))
    {
        Keep(Kind::EscapeInName, Example(dimension.place.line, dimension.dimensionName,
                                         Shortened(dimension.featureName), 0, 0, "feature name"));
    }
}

void CReportChecks::OnHeading(const HeadingObservation& heading)
{
    // Blocks mostly repeat the heading before: one more block for its warning, if it has one.
    if (heading.bSameAsBefore) [[likely]]
    {
        if (m_nLastHeading >= 0)
            ++m_headings[static_cast<std::size_t>(m_nLastHeading)].count;
        return;
    }
    CheckNewHeading(heading);
}

CReportChecks::KeptHeading& CReportChecks::KeptFor(const HeadingObservation& heading)
{
    ++m_nHeadingClock;
    // A heading of a layout met before: the kept heading found for it then, while it still
    // holds that text (a text is kept once at most, so it is the one a look would find).
    LayoutKept* known = nullptr;
    if (heading.layout != 0) [[likely]]
    {
        known = &m_layoutKept[heading.layout % kLayoutsKnown];
        if (known->layout == heading.layout && m_keptHeadings[known->kept].made == known->made) [[likely]]
        {
            KeptHeading& kept = m_keptHeadings[known->kept];
            kept.lastUse = m_nHeadingClock;
            return kept;
        }
    }
    KeptHeading& kept = KeptForText(heading);
    if (known != nullptr)
        *known = LayoutKept{heading.layout, kept.made, static_cast<std::size_t>(&kept - m_keptHeadings.data())};
    return kept;
}

CReportChecks::KeptHeading& CReportChecks::KeptForText(const HeadingObservation& heading)
{
    const std::uint64_t fingerprint = TextFingerprint(heading.text);
    // A text is kept once at most, so the kept heading the hint names, when it holds the text,
    // is the one the search would find.
    std::size_t& hint = m_keptHints[fingerprint % kKeptHints];
    const auto holds = [&](const KeptHeading& kept) {
        return kept.fingerprint == fingerprint && kept.lastUse != 0 && kept.text == heading.text;
    };
    if (hint < kKeptHeadings && holds(m_keptHeadings[hint])) [[likely]]
    {
        m_keptHeadings[hint].lastUse = m_nHeadingClock;
        return m_keptHeadings[hint];
    }
    std::size_t oldest = 0;
    for (std::size_t i = 0; i < kKeptHeadings; ++i)
    {
        KeptHeading& kept = m_keptHeadings[i];
        if (holds(kept))
        {
            kept.lastUse = m_nHeadingClock;
            hint = i;
            return kept;
        }
        if (kept.lastUse < m_keptHeadings[oldest].lastUse)
            oldest = i;
    }
    hint = oldest;
    // The names follow from the heading's text, and so does everything made of them.
    KeptHeading& kept = m_keptHeadings[oldest];
    kept.lastUse = m_nHeadingClock;
    kept.made = m_nHeadingClock;
    kept.fingerprint = fingerprint;
    kept.report = 0;
    kept.text.assign(heading.text);
    // The names are views into the text, so their places in it give them again; a name that
    // lies elsewhere is shortened now.
    kept.nameSpans.clear();
    kept.names.clear();
    kept.bNamesMade = false;
    const char* const textBegin = heading.text.data();
    const char* const textEnd = textBegin + heading.text.size();
    for (const std::string_view name : heading.names)
    {
        if (name.empty() || name.data() < textBegin || name.data() + name.size() > textEnd)
        {
            kept.bNamesMade = true;
            break;
        }
        kept.nameSpans.emplace_back(static_cast<std::uint32_t>(name.data() - textBegin),
                                    static_cast<std::uint32_t>(name.size()));
    }
    if (kept.bNamesMade)
    {
        kept.nameSpans.clear();
        for (const std::string_view name : heading.names)
            kept.names.emplace_back(Shortened(name));
    }
    kept.bDoubtKnown = false;
    kept.bSentenceMade = false;
    return kept;
}

const std::vector<std::string>& CReportChecks::NamesOf(KeptHeading& kept)
{
    if (!kept.bNamesMade)
    {
        for (const auto& [begin, size] : kept.nameSpans)
            kept.names.emplace_back(Shortened(std::string_view(kept.text).substr(begin, size)));
        kept.bNamesMade = true;
    }
    return kept.names;
}

void CReportChecks::CheckNewHeading(const HeadingObservation& heading)
{
    m_nLastHeading = -1;
    KeptHeading& kept = KeptFor(heading);
    m_pHeading = &kept;
    // Filled by its names, a heading's column order is no doubt.
    if (heading.filling != nullptr && heading.filling->bByName)
        return;
    // Whether the order is in doubt, and the text its warning is told by, are needed for every
    // heading; the sentence only for one that begins a warning of its own, which a report with
    // many headings past the first few does not.
    if (!kept.bDoubtKnown)
    {
        kept.bInDoubt = ColumnOrderInDoubt(heading.names);
        if (kept.bInDoubt)
        {
            std::string joined;
            for (const std::string_view name : heading.names)
            {
                if (!joined.empty())
                    joined += ' ';
                joined += name;
            }
            kept.shortened = Shortened(joined);
        }
        kept.bDoubtKnown = true;
    }
    if (!kept.bInDoubt)
        return;
    const std::string& text = kept.shortened;
    const auto used = m_headings.begin() + static_cast<std::ptrdiff_t>(m_nHeadings);
    // The kept heading knows its warning in this report once it has one; otherwise the warnings
    // are looked through, since other texts may give the same shortened one.
    auto same = kept.report == m_nReport ? m_headings.begin() + static_cast<std::ptrdiff_t>(kept.warning)
                                         : std::find_if(m_headings.begin(), used, [&](const BatchWarning& warning) {
                                               return warning.heading == text;
                                           });
    if (same == used && m_nHeadings < kHeadingLimit)
    {
        // The slots of the report before are filled again; only a report with more headings
        // than any before adds one.
        if (!kept.bSentenceMade)
        {
            kept.sentence = ColumnOrderSentence(heading.names);
            kept.bSentenceMade = true;
        }
        if (m_nHeadings == m_headings.size())
            m_headings.emplace_back();
        BatchWarning& warning = m_headings[m_nHeadings++];
        warning.kind = Kind::ColumnOrder;
        warning.count = 0;
        warning.heading.assign(text);
        warning.sentence.assign(kept.sentence);
        warning.examples.clear();
        warning.examples.push_back(Example(heading.place.line));
        same = m_headings.begin() + static_cast<std::ptrdiff_t>(m_nHeadings - 1);
    }
    else if (same == used)
        same = used - 1;
    ++same->count;
    m_nLastHeading = same - m_headings.begin();
    kept.report = m_nReport;
    kept.warning = static_cast<std::size_t>(m_nLastHeading);
}

void CReportChecks::OnRow(const RowObservation& row)
{
    if (row.reading.outOfRange != 0) [[unlikely]]
        CheckOutOfRange(row);
    Kind kind = Kind::ShortRow;
    switch (RowDoubtOf(row.reading, row.headingColumns))
    {
    case RowDoubt::None:
        return;
    case RowDoubt::DecimalComma:
        kind = Kind::DecimalComma;
        break;
    case RowDoubt::Unreadable:
        kind = Kind::UnreadableRow;
        break;
    case RowDoubt::Short:
        break;
    }
    if (!Count(kind))
        return; // a row past the examples is only counted: its text is not copied
    const RowReading& reading = row.reading;
    const std::string subject = RowSubject(row);
    const auto found = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(reading.numbersRead) + reading.wordsAfter, row.headingColumns));
    WarningExample example = kind == Kind::ShortRow ? Example(row.place.line, row.dimensionName, Shortened(subject),
                                                              found, row.headingColumns)
                                                    : Example(row.place.line, row.dimensionName, Shortened(subject));
    if (kind == Kind::ShortRow)
        example.which = FilledWords(row.placement, m_pHeading != nullptr ? NamesOf(*m_pHeading) : kNoNames);
    Keep(kind, std::move(example));
}

void CReportChecks::CheckOutOfRange(const RowObservation& row)
{
    if (!Count(Kind::NumberOutOfRange))
        return;
    // The example names the number of the first such field; the field says "inf" or "-inf".
    std::size_t field = 0;
    while ((row.reading.outOfRange & (1U << field)) == 0)
        ++field;
    Keep(Kind::NumberOutOfRange, Example(row.place.line, row.dimensionName, Shortened(RowSubject(row)), 0, 0,
                                         Shortened(row.placement.texts[field])));
}

void CReportChecks::OnNulCut(const NulCutObservation& cut)
{
    if (Count(Kind::NulCutLine))
        Keep(Kind::NulCutLine, Example(cut.place.line, cut.dimensionName, {},
                                       static_cast<int>(std::min<std::size_t>(cut.bytesDropped, 1 << 30))));
}

void CReportChecks::OnMend(const MendObservation& mend)
{
    // Said once per report: the first place, and how many texts in all.
    if (Count(Kind::Mended))
        Keep(Kind::Mended, Example(mend.place.line));
}

void CReportChecks::OnEnd(const ReadingEnd& end)
{
    m_end = end;
}

void CReportChecks::Finish(const ConvertOutcome& outcome, std::vector<BatchWarning>& warnings)
{
    Finish(outcome, warnings, warnings.max_size());
}

std::size_t CReportChecks::Finish(const ConvertOutcome& outcome, std::vector<BatchWarning>& warnings, std::size_t limit,
                                  const std::function<void(const BatchWarning&)>& each)
{
    if (m_end.how == ReadingEnd::How::EndOfText && m_end.bBytesAfterEnd)
    {
        Add(Kind::EndOfTextByte, Example(m_end.place.line, m_end.dimensionName));
    }
    const bool bInsideBlock = m_end.state == ScanState::SeekAxisHeader || m_end.state == ScanState::ReadAxisRows;
    if (m_end.how == ReadingEnd::How::EndOfFile && bInsideBlock && !m_end.bLastLineEnded)
        Add(Kind::CutReport, Example(m_end.lines, m_end.dimensionName));
    if (outcome.status == ConvertOutcome::Status::NotAReport)
        return 0; // a problem of its own; nothing was read that could be doubted
    // Only a warning that is kept gets its path and leaves the checks; the others stay, with
    // their memory, for the next report.
    std::size_t notKept = 0;
    const auto handOn = [&](BatchWarning& warning) {
        if (each)
            each(warning);
        if (warnings.size() >= limit)
        {
            ++notKept;
            return;
        }
        warning.path = m_strPath;
        warnings.push_back(std::move(warning));
    };
    for (std::size_t i = 0; i < kKinds; ++i)
    {
        const auto kind = static_cast<Kind>(i);
        if (kind == Kind::ColumnOrder)
        {
            for (std::size_t h = 0; h < m_nHeadings; ++h)
                handOn(m_headings[h]);
            continue;
        }
        if (!m_seen[i])
            continue;
        // Names that were decoded hold an escape only where code page 1252 lacks the character.
        if (kind == Kind::EscapeInName && m_bDecodeNames)
            m_kinds[i].sentence = "decoded";
        handOn(m_kinds[i]);
    }
    return notKept;
}

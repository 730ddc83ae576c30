// The words of the warnings: each names the report, the line and the dimension, and says what
// was written and why it may be wrong. Quoted report text is shown with its control bytes
// escaped, so that a report cannot forge a line of the output.
#include "batch/BatchWarning.h"

#include "batch/BatchProblem.h"
#include "convert/ColumnFilling.h"

#include <algorithm>

namespace
{
using Kind = BatchWarning::Kind;

// VisiblePath serves for report text here as well as for paths, since both may hold control bytes.
std::string Quoted(std::string_view text)
{
    return "'" + VisiblePath(text) + "'";
}

// The count only chooses singular or plural; the number itself is put in by the caller. The unit
// depends on what the kind counts, and a kind not named here counts rows.
std::string RowsOrLines(const BatchWarning& warning, std::int64_t count)
{
    const bool bOne = count == 1;
    switch (warning.kind)
    {
    case Kind::ColumnOrder:
        return bOne ? " more block" : " more blocks";
    case Kind::EmptyName:
    case Kind::EscapeInName:
    case Kind::NulCutLine:
    case Kind::Mended:
    case Kind::StationFile:
        return bOne ? " more line" : " more lines";
    default:
        return bOne ? " more row" : " more rows";
    }
}

/// What the places of a warning's kind are, after "rows" or "lines".
std::string KindWords(Kind kind)
{
    // Each text starts with its own space, and a kind without words gives an empty string, so the
    // caller can join the parts as they are. For NumberOutOfRange the line is "and 2 more rows in
    // 'PATH'".
    switch (kind)
    {
    case Kind::UnreadableRow:
        return " that could not be read";
    case Kind::ShortRow:
        return " with fewer numbers than their heading names";
    case Kind::DecimalComma:
        return " with decimal commas";
    case Kind::EmptyName:
        return " with an empty name";
    case Kind::EscapeInName:
        return " with RTF escapes in a name";
    case Kind::NulCutLine:
        return " cut by a NUL byte";
    case Kind::StationFile:
        return " passed over";
    default:
        return {};
    }
}

/// What the warning says about its place.
std::string Words(const BatchWarning& warning, const WarningExample& example)
{
    // The fields of an example change their meaning with the kind: `numbers` is a count of numbers
    // for a short row but of bytes for a line cut by a NUL. Whoever fills in a warning has to
    // follow the case that reads it.
    switch (warning.kind)
    {
    case Kind::UnreadableRow:
        return "row " + Quoted(example.subject) + " could not be read; written as four zeros";
    case Kind::ShortRow:
        // `which` replaces the words about zeros when it is set. Left empty, with 3 numbers and 4
        // columns, the row "gives 3 numbers where its heading names 4 columns; the missing ones
        // are written as zeros".
        return "row " + Quoted(example.subject) + " gives " + std::to_string(example.numbers) +
               (example.numbers == 1 ? " number" : " numbers") + " where its heading names " +
               std::to_string(example.columns) + " columns; " +
               (example.which.empty() ? std::string("the missing ones are written as zeros") : example.which);
    case Kind::DecimalComma:
        return "row " + Quoted(example.subject) +
               ": the report writes decimal commas; its numbers are read up to the comma (the choice to read "
               "decimal commas, --decimal-comma, reads them whole)";
    case Kind::NumberOutOfRange:
        // `which` holds the number as text, and its first character alone decides the sign:
        // "-1e999" is reported as written as "-inf".
        return "number out of range in row " + Quoted(example.subject) + ": " + Quoted(example.which) +
               " is beyond what a double holds, written as " + (example.which.starts_with('-') ? "-inf" : "inf");
    case Kind::ColumnOrder:
        // Takes everything from the warning itself and nothing from the example, so the number of
        // blocks is already in this sentence.
        return "heading " + Quoted(warning.heading) + " (" + std::to_string(warning.count) +
               (warning.count == 1 ? " block" : " blocks") + "): " + warning.sentence;
    case Kind::EmptyName:
        // The feature name is the fourth word behind "=", taken only when more words follow it.
        return "the " + example.which + " is empty" +
               (example.which == "feature name"
                    ? std::string(" (the DIM line holds fewer than five words after \"=\", and the fourth counts "
                                  "only with one behind it)")
                    : std::string()) +
               ", and the records take it as the variable name";
    case Kind::EscapeInName:
        // `sentence` works as a switch here: its text is not shown, only whether it is empty
        // selects the words.
        return "the " + example.which + " " + Quoted(example.subject) +
               (warning.sentence.empty()
                    ? std::string(" holds RTF control words or escapes, written into the records as they stand")
                    : std::string(" holds RTF control words or escapes of characters that code page 1252 cannot "
                                  "hold, written into the records as they stand"));
    case Kind::EndOfTextByte:
        return "a byte 0x1A ends the report here; the bytes after it were not read";
    case Kind::NulCutLine:
        return "a NUL byte cut the line; " + std::to_string(example.numbers) +
               (example.numbers == 1 ? " byte" : " bytes") + " after it were not read";
    case Kind::CutReport:
        return "the report ends inside a dimension block without a line end; it was probably cut off";
    case Kind::Mended:
        return "held field-separator or CR bytes, written as blanks";
    case Kind::NoDatabaseFolder:
        return "no database folder is given, so the records have no DIRECTORY line";
    case Kind::DatabaseFolderNotFound:
        return "not found here";
    case Kind::DatabaseFolderNoDbd:
        return "holds no .DBD file";
    case Kind::ConvertedBefore:
        // The exact word "listed" is set by ListedBeforeWarning and tells a file listed twice from
        // one with equal content. Changing it in one place only would give the wrong sentence.
        if (example.which == "listed")
            return "is the same file as " + Quoted(example.subject) +
                   ", listed before in this run, so its records are in the import file more than once";
        return "has the same content as " + Quoted(example.subject) + ", converted " +
               (warning.sentence.empty() ? std::string("earlier in this run") : warning.sentence);
    case Kind::StationFile:
        // A doubt of the file as a whole quotes no line.
        return example.subject.empty() ? example.which : Quoted(example.subject) + " " + example.which;
    }
    // The switch has no default, so this return covers a value outside the enumeration; without it
    // the function could end without a result.
    return {};
}
} // namespace

std::string BatchWarningText(const BatchWarning& warning, std::size_t example, std::string_view shownPath)
{
    // Static because `place` is a reference that may be bound to it. Its empty fields leave out
    // the line and the dimension for a warning without examples.
    static const WarningExample kNone;
    const WarningExample& place = example < warning.examples.size() ? warning.examples[example] : kNone;
    switch (warning.kind)
    {
    case Kind::NoDatabaseFolder:
        return Words(warning, place);
    case Kind::DatabaseFolderNotFound:
    case Kind::DatabaseFolderNoDbd:
        return "database folder " + Quoted(shownPath) + " " + Words(warning, place);
    case Kind::ConvertedBefore:
        // No colon here, because the words go on as one sentence: "'A' has the same content as
        // 'B', converted earlier in this run".
        return Quoted(shownPath) + " " + Words(warning, place);
    case Kind::StationFile:
        return "station file " + Quoted(shownPath) + (place.line > 0 ? " line " + std::to_string(place.line) : "") +
               ": " + Words(warning, place);
    default:
        break;
    }
    std::string text = Quoted(shownPath);
    // A line number of 0 means that the place has none, so nothing is said of it.
    if (place.line > 0)
        text += " line " + std::to_string(place.line);
    if (!place.dimension.empty())
        text += " (" + VisiblePath(place.dimension) + ")";
    return text + ": " + Words(warning, place);
}

std::string BatchWarningMoreText(const BatchWarning& warning)
{
    if (warning.kind == Kind::ColumnOrder || warning.kind == Kind::Mended)
        return {}; // the blocks are counted in its words; blanks for structure bytes are said once
    // At least 1, because a warning without examples is still told in one line, and that line
    // stands for one of its places.
    const auto shown = static_cast<std::int64_t>(std::max<std::size_t>(warning.examples.size(), 1));
    if (warning.count <= shown)
        return {};
    const std::int64_t more = warning.count - shown;
    // With a count of 10 and three examples, unreadable rows give "and 7 more rows that could not
    // be read in 'PATH'".
    return "and " + std::to_string(more) + RowsOrLines(warning, more) + KindWords(warning.kind) + " in " +
           Quoted(warning.path);
}

// Must agree with the lines that are printed, since ComposeSummary subtracts these numbers from
// the run's total. A count of 10 with three examples is 10 places: three lines and "and 7 more".
std::int64_t WarningPlaces(const BatchWarning& warning)
{
    if (warning.kind == Kind::ColumnOrder || warning.kind == Kind::Mended)
        return 1;
    // The largest of the three, so a count lower than the number of examples does not hide lines
    // that are shown, and a warning with neither still counts as one.
    return std::max<std::int64_t>({warning.count, static_cast<std::int64_t>(warning.examples.size()), std::int64_t{1}});
}

BatchWarning ListedBeforeWarning(std::string path, std::string firstPath)
{
    // The empty time does not reach the output, since "listed" leads Words to a sentence that does
    // not mention it. front() relies on ConvertedBeforeWarning having added an example.
    BatchWarning warning = ConvertedBeforeWarning(std::move(path), std::move(firstPath), {});
    warning.examples.front().which = "listed";
    return warning;
}

BatchWarning ConvertedBeforeWarning(std::string path, std::string earlierPath, std::string when)
{
    BatchWarning warning;
    warning.kind = Kind::ConvertedBefore;
    warning.path = std::move(path);
    WarningExample& earlier = warning.examples.emplace_back();
    earlier.subject = std::move(earlierPath);
    // An empty `when` is allowed and is worded as "earlier in this run".
    warning.sentence = std::move(when);
    return warning;
}

std::vector<std::string> BatchWarningLines(const BatchWarning& warning)
{
    std::vector<std::string> lines;
    // The same rule for the number of places as in ComposeSummary, so both tell a warning in the
    // same lines; change them together.
    const std::size_t count = std::max<std::size_t>(warning.examples.size(), 1);
    for (std::size_t i = 0; i < count; ++i)
        lines.push_back(BatchWarningText(warning, i, warning.path));
    if (std::string more = BatchWarningMoreText(warning); !more.empty())
        lines.push_back(std::move(more));
    return lines;
}

bool ColumnOrderInDoubt(std::span<const std::string_view> names)
{
    // Only the first column decides, and a heading without names raises no doubt. The size test
    // must come first because names[0] needs an element.
    return !names.empty() && !IsMeasuredValueName(names[0]);
}

std::string ColumnOrderSentence(std::span<const std::string_view> names)
{
    // Also makes sure that names[0] exists below and that it is not a measured value, so the
    // search further down cannot stop at index 0.
    if (!ColumnOrderInDoubt(names))
        return {};
    std::string sentence = "the records take the row's numbers by position: field 4 holds " + std::string(names[0]);
    // With only two columns there is no third name to read, and this part is left out.
    if (names.size() > 2)
        sentence += ", fields 2 and 3 hold " + std::string(names[2]);
    const auto measured = std::find_if(names.begin(), names.end(), IsMeasuredValueName);
    if (measured == names.end())
        return sentence + ", and no column is a measured value";
    const auto index = static_cast<std::size_t>(measured - names.begin());
    // The second column goes to field 1. For names A, B, C of which only B is a measured value,
    // the sentence says that field 4 holds A, fields 2 and 3 hold C, and field 1 holds B.
    if (index == 1)
        return sentence + ", and field 1 holds " + std::string(*measured);
    // The third column was already named with fields 2 and 3, so nothing is added.
    if (index == 2)
        return sentence;
    // From the fourth column on, a measured value is not taken into the records at all.
    return sentence + ", and " + std::string(*measured) + " is in no field";
}

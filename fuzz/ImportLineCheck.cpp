#include "fuzz/ImportLineCheck.h"

#include <algorithm>
#include <array>
#include <optional>

namespace
{
constexpr char kSep = '\x03';
constexpr std::string_view kOtherPrefix = "Other line Axis [";
constexpr std::string_view kDim2Prefix = "DIM2: ";
constexpr std::string_view kFilePrefix = "FILE: ";
constexpr std::string_view kZeroField = "0.000000";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string ReadlockLine(NamingChoice naming)
{
    std::string line = "READLOCK:10";
    line += kSep;
    line += " WRITELOCK:20";
    line += kSep;
    line += " MEMPAGES:64";
    line += kSep;
    line += naming == NamingChoice::FeatureName ? " VARNAME:1" : " VARNAME:0";
    line += kSep;
    line += " CONTROLCALC:0";
    line += kSep;
    line += " USERID:0";
    line += kSep;
    return line;
}

/// One DIM2 record taken apart from the right.
struct Dim2Parts
{
    std::string_view head;                   ///< "DIM2: " name SEP feature SEP label padding
    std::array<std::string_view, 4> numbers; ///< the four "%12.6lf" texts without their blanks
};

/// Takes the blanks in front of a number field that starts at `pos` off `line`: the padding to
/// twelve characters and the one blank before the field.
bool TakeFieldBlanks(std::string_view& line, std::size_t pos, std::string_view number, bool bLeftmost)
{
    std::size_t blanks = 0;
    while (pos > 0 && line[pos - 1] == ' ')
    {
        --pos;
        ++blanks;
    }
    const std::size_t needed = (number.size() < 12 ? 12 - number.size() : 0) + 1;
    if (blanks < needed || (!bLeftmost && blanks != needed))
        return false;
    line = line.substr(0, pos + blanks - needed);
    return true;
}

/// Takes one " %12.6lf" field off the end of `line`. `bLeftmost`: the blanks before it may
/// also hold the label's padding, which stays in `line`.
bool TakeNumberField(std::string_view& line, std::string_view& number, bool bLeftmost)
{
    std::size_t end = line.size();
    std::size_t pos = end;
    // A number beyond the double range reads as infinity, which "%12.6lf" writes as "inf".
    if (line.ends_with("inf"))
    {
        pos -= 3;
        if (pos > 0 && line[pos - 1] == '-')
            --pos;
        number = line.substr(pos, end - pos);
        return TakeFieldBlanks(line, pos, number, bLeftmost);
    }
    std::size_t fraction = 0;
    while (pos > 0 && IsDigit(line[pos - 1]) && fraction < 6)
    {
        --pos;
        ++fraction;
    }
    if (fraction != 6 || pos == 0 || line[pos - 1] != '.')
        return false;
    --pos;
    const std::size_t beforePoint = pos;
    while (pos > 0 && IsDigit(line[pos - 1]))
        --pos;
    if (pos == beforePoint)
        return false;
    if (pos > 0 && line[pos - 1] == '-')
        --pos;
    number = line.substr(pos, end - pos);
    return TakeFieldBlanks(line, pos, number, bLeftmost);
}

std::optional<Dim2Parts> SplitDim2(std::string_view line)
{
    if (line.substr(0, kDim2Prefix.size()) != kDim2Prefix)
        return std::nullopt;
    Dim2Parts parts;
    for (int field = 3; field >= 0; --field)
        if (!TakeNumberField(line, parts.numbers[static_cast<std::size_t>(field)], field == 0))
            return std::nullopt;
    parts.head = line;
    return parts;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

/// The label as "%-2s" wrote it behind the second separator, when the head shows it without
/// doubt.
std::string LabelField(std::string_view label)
{
    std::string field(label);
    if (field.size() < 2)
        field.append(2 - field.size(), ' ');
    return field;
}

std::string CheckHead(std::string_view head, const std::optional<std::string>& otherLabel,
                      std::optional<std::string>& label)
{
    const std::string_view body = head.substr(kDim2Prefix.size());
    std::size_t separators = 0;
    for (char c : body)
        separators += c == kSep ? 1U : 0U;
    if (separators < 2)
        return "DIM2 record without its two separators";

    if (otherLabel)
    {
        const std::string field = std::string(1, kSep) + LabelField(*otherLabel);
        if (body.size() < field.size() || body.substr(body.size() - field.size()) != field)
            return "DIM2 record whose label differs from the Other line Axis before it";
        label = *otherLabel;
    }
    else if (separators == 2)
    {
        std::string_view tail = body.substr(body.rfind(kSep) + 1);
        while (!tail.empty() && tail.back() == ' ')
            tail.remove_suffix(1);
        // A label holds no blank of the report's own, but may hold or end in blanks written for
        // its 0x03 or CR bytes, so a blank in it is no fault.
        const std::string_view field = body.substr(body.rfind(kSep) + 1);
        if (LabelField(tail) != field && !(field.size() > 2 && field.starts_with(tail)))
            return "DIM2 label not padded to two characters";
        label = std::string(tail);
    }
    return {};
}

std::string CheckDim2(std::string_view line, const std::optional<std::string>& otherLabel)
{
    const std::optional<Dim2Parts> parts = SplitDim2(line);
    if (!parts)
        return "DIM2 record that does not end in four number fields";
    std::optional<std::string> label;
    std::string problem = CheckHead(parts->head, otherLabel, label);
    if (!problem.empty())
        return problem;
    // Number fields 2 and 3 both carry the row's third number.
    if (parts->numbers[1] != parts->numbers[2])
        return "DIM2 number fields 2 and 3 differ";
    const bool bAllZero =
        parts->numbers[0] == kZeroField && parts->numbers[1] == kZeroField && parts->numbers[3] == kZeroField;
    if (otherLabel && !bAllZero)
        return "unread row whose DIM2 record holds numbers";
    // A label holds no blank of the report's own: blanks before it were written for 0x03 or CR
    // bytes, and the record reads without them.
    std::string_view shown = label ? std::string_view(*label) : std::string_view();
    while (!shown.empty() && shown.front() == ' ')
        shown.remove_prefix(1);
    if (label && EqualsIgnoringCase(shown, "TP") && !bAllZero)
        return "TP row whose DIM2 record holds numbers";
    return {};
}

/// Whether a well-formed DIM2 record has a number field of "inf" or "-inf".
bool HoldsInfiniteField(std::string_view line)
{
    const std::optional<Dim2Parts> parts = SplitDim2(line);
    return parts && std::any_of(parts->numbers.begin(), parts->numbers.end(),
                                [](std::string_view number) { return number.ends_with("inf"); });
}

/// "Other line Axis [label] [rest]": the label ends at the first "] [" after the prefix. A label
/// holds no blank of the report's own, but may end in (or hold) blanks written for its 0x03 or
/// CR bytes, so the first blank alone does not end it.
std::optional<std::string> OtherLineLabel(std::string_view line)
{
    if (line.substr(0, kOtherPrefix.size()) != kOtherPrefix || line.empty() || line.back() != ']')
        return std::nullopt;
    const std::size_t end = line.find("] [", kOtherPrefix.size());
    if (end == std::string_view::npos || end + 3 > line.size() - 1)
        return std::nullopt;
    return std::string(line.substr(kOtherPrefix.size(), end - kOtherPrefix.size()));
}

bool IsFileLine(std::string_view line)
{
    if (line.substr(0, kFilePrefix.size()) != kFilePrefix)
        return false;
    // Somewhere after the part name: two blanks, the count in decimal, one blank.
    for (std::size_t at = line.find("  ", kFilePrefix.size()); at != std::string_view::npos;
         at = line.find("  ", at + 1))
    {
        std::size_t pos = at + 2;
        if (pos < line.size() && line[pos] == '-')
            ++pos;
        const std::size_t digits = pos;
        while (pos < line.size() && IsDigit(line[pos]))
            ++pos;
        if (pos > digits && pos < line.size() && line[pos] == ' ')
            return true;
    }
    return false;
}

enum class Expect
{
    Any,       // an Other line, a DIM2 record, or (before the first record) the header block
    Directory, // after READLOCK, with a database folder
    File,
    Dim2, // after the FILE line or an Other line that follows the header block
};
} // namespace

ImportCheckResult CheckImportText(std::string_view text, const ConvertOptions& options)
{
    ImportCheckResult result;
    const std::string readlock = ReadlockLine(options.naming);
    const std::string directory = " DIRECTORY: " + options.databaseFolder;
    Expect expect = Expect::Any;
    std::optional<std::string> otherLabel;
    std::size_t lineNumber = 0;

    auto fail = [&](const std::string& what) {
        result.problem = "line " + std::to_string(lineNumber) + ": " + what;
        return result;
    };

    std::size_t start = 0;
    while (start < text.size())
    {
        ++lineNumber;
        // No report byte can carry a line feed into a record, so every LF ends a line.
        const std::size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos)
            return fail("last line without CR LF");
        if (lf == start || text[lf - 1] != '\r')
            return fail("line ending in a bare LF");
        const std::string_view line = text.substr(start, lf - 1 - start);
        start = lf + 1;

        if (line == readlock)
        {
            if (expect != Expect::Any || result.headerBlocks > 0 || result.dim2Records > 0)
                return fail("READLOCK line out of place");
            ++result.headerBlocks;
            expect = options.databaseFolder.empty() ? Expect::File : Expect::Directory;
            continue;
        }
        if (expect == Expect::Directory)
        {
            if (line != directory)
                return fail("READLOCK line not followed by the DIRECTORY line");
            expect = Expect::File;
            continue;
        }
        if (expect == Expect::File)
        {
            if (!IsFileLine(line))
                return fail("file header block without its FILE line");
            expect = Expect::Dim2;
            continue;
        }
        const bool bDim2 = line.substr(0, kDim2Prefix.size()) == kDim2Prefix;
        if (expect == Expect::Dim2 && !bDim2)
            return fail("no DIM2 record where one must follow");
        if (std::optional<std::string> label = OtherLineLabel(line))
        {
            if (otherLabel)
                return fail("two Other line Axis lines in a row");
            otherLabel = std::move(label);
            if (result.headerBlocks > 0)
                expect = Expect::Dim2;
            continue;
        }
        if (bDim2)
        {
            if (result.headerBlocks == 0)
                return fail("DIM2 record before the file header block");
            const std::string problem = CheckDim2(line, otherLabel);
            if (!problem.empty())
                return fail(problem);
            ++result.dim2Records;
            if (HoldsInfiniteField(line))
                ++result.infiniteRecords;
            otherLabel.reset();
            expect = Expect::Any;
            continue;
        }
        if (line.substr(0, 9) == "READLOCK:")
            return fail("READLOCK line that is not the fixed text");
        return fail("a line of no kind the engine writes");
    }
    if (otherLabel)
        return fail("Other line Axis without its DIM2 record");
    if (expect != Expect::Any)
        return fail("file header block without a DIM2 record");
    return result;
}

// The filling of the number fields by a heading's names, and where a cell of a row was printed.
#include "convert/ColumnFilling.h"

#include "convert/ReportKeywords.h"
#include "convert/StringRules.h"

namespace
{
// Marks a name not met yet; no index into nameEnds can reach this value.
constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
} // namespace

bool IsMeasuredValueName(std::string_view name) noexcept
{
    for (const std::string_view measured : {"MEAS", "MEASURED", "ACTUAL", "ACT"})
    {
        if (EqualNoCase(name, measured))
            return true;
    }
    return false;
}

void FillingOfHeading(std::string_view line, FillChoice choice, ColumnFilling& filling)
{
    // The caller's object may still hold an earlier heading's filling, so everything is set back
    // to by-position first; the early return below then leaves a complete result.
    filling.bByName = false;
    filling.source = {1, 2, 0};
    filling.nameEnds.clear();
    filling.axisEnd = line.size() < kAxisHeaderKeyword.size() - 1 ? line.size() : kAxisHeaderKeyword.size() - 1;
    std::size_t measured = kAbsent;
    std::size_t nominal = kAbsent;
    std::size_t plusTol = kAbsent;
    // The names are the words after "AX", each up to a backslash, as the checks see them.
    std::size_t i = filling.axisEnd;
    while (i < line.size())
    {
        while (i < line.size() && IsWhitespace(line[i]))
            ++i;
        const std::size_t begin = i;
        while (i < line.size() && !IsWhitespace(line[i]))
            ++i;
        const std::string_view word = line.substr(begin, i - begin);
        // With no backslash, find gives npos and the whole word is the name. "MEAS\par" gives
        // "MEAS"; a word that starts with a backslash gives an empty name and takes no column
        // number.
        const std::string_view name = word.substr(0, word.find('\\'));
        if (name.empty())
            continue;
        const std::size_t index = filling.nameEnds.size();
        filling.nameEnds.push_back(begin + name.size());
        // The first match of each kind wins; a repeated or unknown name still takes up a column.
        if (measured == kAbsent && IsMeasuredValueName(name))
            measured = index;
        else if (nominal == kAbsent && EqualNoCase(name, "NOMINAL"))
            nominal = index;
        else if (plusTol == kAbsent && EqualNoCase(name, "+TOL"))
            plusTol = index;
    }
    if (choice != FillChoice::ByName || measured == kAbsent || nominal == kAbsent || plusTol == kAbsent ||
        filling.nameEnds.size() > kMaxRowNumbers)
        return;
    filling.bByName = true;
    // For "AX NOMINAL +TOL -TOL MEAS" this gives {0, 1, 3}.
    filling.source = {nominal, plusTol, measured};
}

std::size_t ColumnUnder(const ColumnFilling& filling, std::size_t end) noexcept
{
    // With "AX  MEAS  NOMINAL" the ends are 2, 8 and 17: a cell ending at 8 is in column 0, at 9
    // in column 1, at 2 or 18 in none.
    std::size_t before = filling.axisEnd;
    for (std::size_t i = 0; i < filling.nameEnds.size(); ++i)
    {
        if (end <= before)
            return kNoColumn;
        if (end <= filling.nameEnds[i])
            return i;
        before = filling.nameEnds[i];
    }
    return kNoColumn;
}

std::string_view FieldWords(std::size_t field) noexcept
{
    // `field` is an index into ColumnFilling::source, not the printed field number.
    switch (field)
    {
    case 0:
        return "field 1";
    case 1:
        return "fields 2 and 3";
    default:
        return "field 4";
    }
}

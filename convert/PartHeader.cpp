// The part header line: part name or number, date and time, each cut from the same unchanged
// line between its opening marker and the marker that closes it.
#include "convert/PartHeader.h"

#include "convert/ControlWords.h"
#include "convert/ReportKeywords.h"
#include "convert/StringRules.h"
#include "convert/TimeOfDay.h"

#include <string_view>

namespace
{

/// The slice without everything up to and including its first `separator`.
std::string_view AfterFirst(std::string_view slice, char separator) noexcept
{
    return MidView(slice, Find(slice, separator) + 1);
}

} // namespace

void ParsePartHeader(std::string_view line, ReportFields& fields)
{
    const TextPos partNumber = Find(line, kPartNumberKeyword);
    const TextPos date = Find(line, kDateKeyword);
    const TextPos time = Find(line, kTimeKeyword);

    // A closing marker that is missing or stands before the opening one gives a negative count,
    // and so an empty field.
    if (partNumber >= 0)
    {
        const std::string_view slice = MidView(line, partNumber, date - partNumber);
        fields.m_strPartName.assign(TrimRightView(AfterFirst(slice, '=')));
    }
    else if (const TextPos partName = Find(line, kPartNameKeyword); partName >= 0)
    {
        // Without "DATE=" the name runs to a "TIME=" behind it, else to the end of the line.
        TextPos count = date - partName;
        if (date < 0)
            count = time > partName ? time - partName : static_cast<TextPos>(line.size()) - partName;
        const std::string_view slice = MidView(line, partName, count);
        fields.m_strPartName = RemoveControlWords(AfterFirst(slice, ':'));
        TrimRight(fields.m_strPartName);
    }

    if (date >= 0)
        fields.m_strDate.assign(TrimRightView(AfterFirst(MidView(line, date, time - date), '=')));

    if (time >= 0)
    {
        const std::string_view raw = AfterFirst(MidView(line, time), '=');
        // A time that cannot be read whole is kept as it stands.
        if (!FormatTime24(raw, fields.m_strTime))
            fields.m_strTime.assign(raw);
    }
}

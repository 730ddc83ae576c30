// The part header line: part name or number, date and time, each cut from the same unchanged
// line between its opening marker and the marker that closes it.
#include "convert/ControlWords.h"
#include "convert/ReportConverter.h"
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

std::int32_t CReportConverter::ParsePartHeader(const std::string& line)
{
    const std::string_view text = line;
    const TextPos partNumber = Find(text, kPartNumberKeyword);
    const TextPos date = Find(text, kDateKeyword);
    const TextPos time = Find(text, kTimeKeyword);

    // A closing marker that is missing or stands before the opening one gives a negative count,
    // and so an empty field.
    if (partNumber >= 0)
    {
        const std::string_view slice = MidView(text, partNumber, date - partNumber);
        m_strPartName.assign(TrimRightView(AfterFirst(slice, '=')));
    }
    else if (const TextPos partName = Find(text, kPartNameKeyword); partName >= 0)
    {
        // Without "DATE=" the name runs to a "TIME=" behind it, else to the end of the line.
        TextPos count = date - partName;
        if (date < 0)
            count = time > partName ? time - partName : static_cast<TextPos>(text.size()) - partName;
        const std::string_view slice = MidView(text, partName, count);
        m_strPartName = RemoveControlWords(AfterFirst(slice, ':'));
        TrimRight(m_strPartName);
    }

    if (date >= 0)
        m_strDate.assign(TrimRightView(AfterFirst(MidView(text, date, time - date), '=')));

    if (time >= 0)
    {
        const std::string_view raw = AfterFirst(MidView(text, time), '=');
        // A time that cannot be read whole is kept as it stands.
        if (!FormatTime24(raw, m_strTime))
            m_strTime.assign(raw);
    }
    return 0;
}

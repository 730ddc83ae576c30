// The converter's kept heading layouts: a look through a few lines by their bytes, and the
// splitting of a line that is not among them.
#include "convert/HeadingLayouts.h"

#include "convert/ReportKeywords.h"
#include "convert/StringRules.h"

std::size_t CHeadingLayouts::Find(std::string_view line, FillChoice fill)
{
    ++m_nClock;
    std::size_t oldest = 0;
    for (std::size_t i = 0; i < kLayouts; ++i)
    {
        HeadingLayout& layout = m_layouts[i];
        if (layout.lastUse != 0 && layout.line == line)
        {
            layout.lastUse = m_nClock;
            return i;
        }
        if (layout.lastUse < m_layouts[oldest].lastUse)
            oldest = i;
    }
    // The names are the words after "AX"; a control word behind a name ("DEV\par") is no part
    // of it.
    HeadingLayout& layout = m_layouts[oldest];
    layout.lastUse = m_nClock;
    layout.line.assign(line);
    FillingOfHeading(layout.line, fill, layout.filling);
    layout.text.assign(TrimLeftView(line.substr(kAxisHeaderKeyword.size())));
    layout.names.clear();
    ForEachWord(std::string_view(layout.text), [&layout](std::string_view word) {
        const std::string_view name = word.substr(0, word.find('\\'));
        if (!name.empty())
            layout.names.push_back(name);
    });
    return oldest;
}

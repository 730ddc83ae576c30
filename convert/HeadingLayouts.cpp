// The converter's kept heading layouts: a look through a few lines by their bytes, and the
// splitting of a line that is not among them.
#include "convert/HeadingLayouts.h"

#include "convert/ReportKeywords.h"
#include "convert/StringRules.h"

std::size_t CHeadingLayouts::Find(std::string_view line, FillChoice fill)
{
    ++m_nClock;
    const std::uint64_t fingerprint = TextFingerprint(line);
    // A line is kept in one place at most, so the place the hint names, when it holds the line,
    // is the one the search would find.
    std::size_t& hint = m_hints[fingerprint % kHints];
    const auto holds = [&](std::size_t i) {
        return m_fingerprints[i] == fingerprint && m_layouts[i].lastUse != 0 && m_layouts[i].line == line;
    };
    if (hint != kNone && holds(hint)) [[likely]]
    {
        m_layouts[hint].lastUse = m_nClock;
        return hint;
    }
    for (std::size_t i = 0; i < kLayouts; ++i)
    {
        if (holds(i))
        {
            m_layouts[i].lastUse = m_nClock;
            hint = i;
            return i;
        }
    }
    std::size_t oldest = 0;
    for (std::size_t i = 1; i < kLayouts; ++i)
    {
        if (m_layouts[i].lastUse < m_layouts[oldest].lastUse)
            oldest = i;
    }
    // The names are the words after "AX"; a control word behind a name ("DEV\par") is no part
    // of it.
    HeadingLayout& layout = m_layouts[oldest];
    layout.lastUse = m_nClock;
    layout.identity = m_nNextIdentity++;
    m_fingerprints[oldest] = fingerprint;
    hint = oldest;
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

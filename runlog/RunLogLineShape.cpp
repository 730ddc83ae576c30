// The shape of a log line, found from its first bytes, its last and a look for NUL bytes: enough
// to tell a line of this program's from the damage a crash leaves and from another program's
// text, without the cost of reading it as JSON.
#include "runlog/RunLogLineShape.h"

#include "runlog/RunLogKeys.h"
#include "runlog/RunLogLineReader.h"

#include <cstring>

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

/// How the writer begins every line, `{"time":`, in the parts that blanks may precede.
constexpr std::string_view kLineStart = kRunLogMember<RunLogKey::kTime, '{'>;
constexpr std::string_view kStartParts[] = {kLineStart.substr(0, 1), kLineStart.substr(1, kLineStart.size() - 2),
                                            kLineStart.substr(kLineStart.size() - 1)};

/// True when the line begins as the writer's lines do; `complete` tells whether it holds the
/// whole beginning or is cut (by its end or a NUL byte) inside it.
bool BeginsAsOurs(std::string_view line, bool& complete)
{
    std::size_t at = 0;
    complete = false;
    for (const std::string_view part : kStartParts)
    {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        for (const char c : part)
        {
            if (at == line.size() || line[at] == '\0')
                return true; // cut inside the beginning
            if (line[at] != c)
                return false;
            ++at;
        }
    }
    complete = true;
    return true;
}
} // namespace

RunLogLineShape ShapeOfRunLogLine(std::string_view line)
{
    std::size_t first = 0;
    while (first < line.size() && IsBlank(line[first]))
        ++first;
    if (first == line.size())
        return RunLogLineShape::Blank;
    if (line[first] == '\0')
        return RunLogLineShape::NoText;
    bool complete = false;
    if (!BeginsAsOurs(line, complete))
        return RunLogLineShape::Foreign;
    std::size_t last = line.size();
    while (IsBlank(line[last - 1]))
        --last;
    if (!complete || line[last - 1] != '}' || std::memchr(line.data(), '\0', line.size()) != nullptr)
        return RunLogLineShape::Begun;
    return RunLogLineShape::Whole;
}

void CRunLogShapes::Line(std::string_view line)
{
    ++m_nLine;
    if (m_nForeignLine != 0)
        return;
    const RunLogLineShape shape = ShapeOfRunLogLine(line);
    if (shape == RunLogLineShape::Blank)
        return;
    const bool ours = shape == RunLogLineShape::Whole || (shape != RunLogLineShape::NoText && IsRunLogObject(line));
    if (!m_bTextSeen && shape != RunLogLineShape::NoText)
    {
        m_bTextSeen = true;
        if (shape == RunLogLineShape::Foreign && !ours)
        {
            m_nForeignLine = m_nLine;
            return;
        }
    }
    m_nDamaged = ours ? 0 : m_nDamaged + 1;
}

void CRunLogShapes::CutLastLine(std::string_view start)
{
    if (m_bTextSeen || m_nForeignLine != 0)
        return;
    const RunLogLineShape shape = ShapeOfRunLogLine(start);
    if (shape == RunLogLineShape::Blank || shape == RunLogLineShape::NoText)
        return;
    m_bTextSeen = true;
    if (shape == RunLogLineShape::Foreign)
        m_nForeignLine = m_nLine + 1;
}

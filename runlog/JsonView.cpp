/*
 * Walks checked JSON text in place without building a tree: a view is a trimmed slice, and a
 * lookup steps over whole values until it reaches the one wanted. ItemAfter finds where the next
 * member or item starts and SkipValue where it ends, and the two alternate until npos. The views
 * handed out point into the caller's text, which has to outlive them.
 */
#include "runlog/JsonView.h"

#include "runlog/JsonValue.h"

#include <charconv>

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
} // namespace

CJsonView::CJsonView(std::string_view text) : m_text(text)
{
    while (!m_text.empty() && IsBlank(m_text.front()))
        m_text.remove_prefix(1);
    while (!m_text.empty() && IsBlank(m_text.back()))
        m_text.remove_suffix(1);
}

bool CJsonView::IsNumber() const
{
    const char c = First();
    return c == '-' || (c >= '0' && c <= '9');
}

std::size_t CJsonView::SkipBlanks(std::size_t at) const
{
    while (at < m_text.size() && IsBlank(m_text[at]))
        ++at;
    return at;
}

std::size_t CJsonView::SkipValue(std::size_t at) const
{
    // `from` stands at the opening quote and the result lies just past the closing one. A
    // backslash takes the next character with it, so "a\"b" is passed as one string of six
    // characters.
    const auto skipString = [&](std::size_t from) {
        for (++from; from < m_text.size() && m_text[from] != '"'; ++from)
        {
            if (m_text[from] == '\\')
                ++from;
        }
        return from + 1;
    };
    if (at >= m_text.size())
        return at;
    switch (m_text[at])
    {
    case '"':
        return skipString(at);
    case '{':
    case '[':
    {
        // One depth serves both kinds of bracket, since checked text pairs them properly. Strings
        // are stepped over whole because a bracket inside one must not count.
        int depth = 0;
        while (at < m_text.size())
        {
            const char c = m_text[at];
            if (c == '"')
            {
                at = skipString(at);
                continue;
            }
            ++at;
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                break;
        }
        return at;
    }
    default:
        while (at < m_text.size() && m_text[at] != ',' && m_text[at] != '}' && m_text[at] != ']' &&
               !IsBlank(m_text[at]))
            ++at;
        return at;
    }
}

std::size_t CJsonView::ItemAfter(std::size_t at) const
{
    // A comma goes on to the next one, a closing bracket ends.
    at = SkipBlanks(at);
    if (at < m_text.size() && m_text[at] == ',')
        at = SkipBlanks(at + 1);
    if (at >= m_text.size() || m_text[at] == '}' || m_text[at] == ']')
        return std::string_view::npos;
    return at;
}

std::optional<CJsonView> CJsonView::Member(std::string_view name) const
{
    if (!IsObject())
        return std::nullopt;
    std::string decoded;
    for (std::size_t at = ItemAfter(1); at != std::string_view::npos;)
    {
        const std::size_t nameEnd = SkipValue(at);
        // Drops the quotes: in {"id":7}, `at` is 1 and nameEnd is 5, so the key is the two
        // characters from 2.
        std::string_view key = m_text.substr(at + 1, nameEnd - at - 2);
        if (key.find('\\') != std::string_view::npos)
        {
            ReadJsonString(m_text.substr(at, nameEnd - at), decoded);
            key = decoded;
        }
        const std::size_t valueStart = SkipBlanks(SkipBlanks(nameEnd) + 1); // after the ':'
        const std::size_t valueEnd = SkipValue(valueStart);
        if (key == name)
            return CJsonView(m_text.substr(valueStart, valueEnd - valueStart));
        at = ItemAfter(valueEnd);
    }
    return std::nullopt;
}

void CJsonView::String(std::string& text) const
{
    if (!IsString() || !ReadJsonString(m_text, text))
        text.clear();
}

std::optional<std::int64_t> CJsonView::Integer() const
{
    if (!IsNumber())
        return std::nullopt;
    std::int64_t value = 0;
    const char* end = m_text.data() + m_text.size();
    const auto [stop, error] = std::from_chars(m_text.data(), end, value);
    // from_chars stops at the first character it cannot use, so 12.5 stops at the point and gives
    // none, as does a number beyond 64 bits.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

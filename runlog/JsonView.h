#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// One value of JSON text that IsJson accepted, looked at where it stands: its members and
/// items are found by skipping what lies before them, and nothing is read into memory but the
/// strings and numbers asked for. For text that was not checked, the answers mean nothing.
class CJsonView
{
public:
    /// The value `text` holds, blanks around it allowed.
    explicit CJsonView(std::string_view text);

    bool IsObject() const { return First() == '{'; }
    bool IsArray() const { return First() == '['; }
    bool IsString() const { return First() == '"'; }
    bool IsNumber() const;

    /// The first member of that name of an object; none for none or for another type.
    std::optional<CJsonView> Member(std::string_view name) const;
    /// Gives each item of an array in turn; `give` returns false to stop.
    template <class Give>
    void ForEachItem(Give&& give) const
    {
        if (!IsArray())
            return;
        for (std::size_t at = ItemAfter(1); at != std::string_view::npos;)
        {
            const std::size_t end = SkipValue(at);
            if (!give(CJsonView(m_text.substr(at, end - at))))
                return;
            at = ItemAfter(end);
        }
    }

    /// A string's characters into `text` (emptied for another type).
    void String(std::string& text) const;
    /// A number that is a whole number in range; none otherwise.
    std::optional<std::int64_t> Integer() const;
    /// The value as it is written.
    std::string_view Text() const { return m_text; }

private:
    char First() const { return m_text.empty() ? '\0' : m_text.front(); }
    std::size_t SkipBlanks(std::size_t at) const;
    /// Where the value that starts at `at` ends.
    std::size_t SkipValue(std::size_t at) const;
    /// Where the next member's name or item starts, looking from `at` (just after the opening
    /// bracket, or just after the member or item before); npos at the closing bracket.
    std::size_t ItemAfter(std::size_t at) const;

    std::string_view m_text;
};

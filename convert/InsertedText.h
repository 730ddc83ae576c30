#pragma once

#include <cstring>
#include <string>
#include <string_view>

// Texts that a report gives and the records insert (names, date, time, axis label, rest of a
// row, the database folder) must not forge the import file's structure: a field separator
// (0x03) in them would split a field, and a CR would end a line for a reader that splits on
// CR alone. Both are written as blanks.

/// True when `c` cannot stand in an inserted text as it is.
constexpr bool IsStructureByte(char c) noexcept
{
    return c == '\x03' || c == '\r';
}

/// True when `text` holds a byte that IsStructureByte names. Two library searches: a rest of a
/// row may be a whole piece long.
inline bool HoldsStructureByte(std::string_view text) noexcept
{
    return !text.empty() && (std::memchr(text.data(), '\x03', text.size()) != nullptr ||
                             std::memchr(text.data(), '\r', text.size()) != nullptr);
}

/// Writes every such byte of `text` as a blank; gives whether there was one.
inline bool MendInsertedText(std::string& text) noexcept
{
    bool bMended = false;
    for (char& c : text)
    {
        if (IsStructureByte(c))
        {
            c = ' ';
            bMended = true;
        }
    }
    return bMended;
}

/// MendInsertedText for each of `texts`; gives whether any of them held such a byte.
template <typename... Texts>
bool MendInsertedTexts(Texts&... texts) noexcept
{
    bool bMended = false;
    ((bMended = MendInsertedText(texts) || bMended), ...);
    return bMended;
}

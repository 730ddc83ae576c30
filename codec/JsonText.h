#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Appends `text` to `out` as a JSON string with its quotes. Valid UTF-8 stays as it is; control
/// characters, quotes and backslashes are escaped; a byte that is not part of valid UTF-8 (a
/// report name in a Windows code page, say) is written as the lone low surrogate U+DC00 plus
/// its number (\udcXX), an escape that no valid UTF-8 text gives, so that the line stays JSON
/// and the name is told apart from every name of real characters.
void AppendJsonString(std::string& out, std::string_view text);

/// The length of the longest start of `text` that a JSON string holds as it stands: printable
/// ASCII but the quote and the backslash, and valid UTF-8 sequences.
std::size_t PlainJsonLength(std::string_view text);

/// The longest escape JsonEscape writes, "\u00XX" or "\udcXX".
inline constexpr std::size_t kJsonEscapeBytes = 6;

/// Writes at `out` the escape of a byte that PlainJsonLength stops at (a control character, a
/// quote, a backslash, 0x7F, or a byte that begins no valid UTF-8 sequence) and gives its length.
std::size_t JsonEscape(unsigned char c, char* out);

/// Gives the content of `text` as a JSON string, without the quotes, to `put(data, size)`: the
/// runs of bytes that need no escape as they stand, and an escape for each byte between them.
template <class Put>
void WriteJsonStringContent(std::string_view text, Put&& put)
{
    for (;;)
    {
        const std::size_t plain = PlainJsonLength(text);
        if (plain > 0)
            put(text.data(), plain);
        if (plain == text.size())
            return;
        char escape[kJsonEscapeBytes];
        put(escape, JsonEscape(static_cast<unsigned char>(text[plain]), escape));
        text.remove_prefix(plain + 1);
    }
}

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Byte-string rules shared by every operation that takes report lines and paths apart.
// Positions and counts are signed: a search gives -1 when nothing is found, and negative or too
// large positions and counts are clamped as each function says. Bytes are never decoded; only the
// ASCII letters have a case, and only 0x09-0x0D and 0x20 are whitespace.
//
// The *View functions give a view into their argument (valid as long as it is); the others give
// or change a std::string with the same result.

using TextPos = std::ptrdiff_t;

/// True for the six whitespace bytes 0x09 to 0x0D and 0x20.
constexpr bool IsWhitespace(char c) noexcept
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// The byte with an upper-case ASCII letter folded onto its lower case; every other byte as it is.
constexpr char FoldAsciiCase(char c) noexcept
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Position of the first occurrence of `literal` (at least one byte) in `text`, or -1.
TextPos Find(std::string_view text, std::string_view literal) noexcept;
/// Position of the first byte `c` in `text`, or -1.
TextPos Find(std::string_view text, char c) noexcept;

/// mid(first, count): a negative first becomes 0, a negative count 0; the count is then cut to
/// what is left of the text, and a first beyond the end gives the empty string.
std::string_view MidView(std::string_view text, TextPos first, TextPos count) noexcept;
/// mid(first): from `first` to the end; a negative first gives the whole text, a first at or
/// beyond the end the empty string.
std::string_view MidView(std::string_view text, TextPos first) noexcept;
/// left(n): a negative n gives the empty string, an n at or beyond the length the whole text.
std::string_view LeftView(std::string_view text, TextPos n) noexcept;
/// right(n): a negative n gives the empty string, an n at or beyond the length the whole text.
std::string_view RightView(std::string_view text, TextPos n) noexcept;
/// The text without its leading whitespace. Inline: every line is trimmed several times.
inline std::string_view TrimLeftView(std::string_view text) noexcept
{
    std::size_t i = 0;
    while (i < text.size() && IsWhitespace(text[i]))
        ++i;
    return std::string_view(text.data() + i, text.size() - i);
}
/// The text without its trailing whitespace.
inline std::string_view TrimRightView(std::string_view text) noexcept
{
    std::size_t n = text.size();
    while (n > 0 && IsWhitespace(text[n - 1]))
        --n;
    return std::string_view(text.data(), n);
}

/// Calls `each` with every word of `text` (a run of bytes that are no whitespace), in order,
/// as a view into `text`.
template <class Each>
void ForEachWord(std::string_view text, Each&& each)
{
    std::size_t i = 0;
    while (i < text.size())
    {
        while (i < text.size() && IsWhitespace(text[i]))
            ++i;
        const std::size_t begin = i;
        while (i < text.size() && !IsWhitespace(text[i]))
            ++i;
        if (i > begin)
            each(text.substr(begin, i - begin));
    }
}

std::string Mid(std::string_view text, TextPos first, TextPos count);
std::string Mid(std::string_view text, TextPos first);
std::string Left(std::string_view text, TextPos n);
std::string Right(std::string_view text, TextPos n);

/// delete(index, count): a negative index becomes 0; when count > 0 and index is inside the
/// string, up to `count` bytes from `index` are removed (never more than the string holds).
void Delete(std::string& text, TextPos index, TextPos count);
void TrimLeft(std::string& text);
void TrimRight(std::string& text);

/// Same length and the same bytes once the letters A-Z and a-z are taken as one case. Inline:
/// a heading's names are compared with several words each, and most differ in length.
inline bool EqualNoCase(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i]))
            return false;
    }
    return true;
}

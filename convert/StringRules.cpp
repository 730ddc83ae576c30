/*
 * Searches, cuts and trims byte strings with signed positions, so that a failed search or a cut
 * outside the text gives a plain value and no exception. The view functions clamp and never copy;
 * the string versions copy what those views show. Clamping has to come before substr, which throws
 * for a start beyond the end and would end the program inside a noexcept function.
 */
#include "convert/StringRules.h"

namespace
{

TextPos Length(std::string_view text) noexcept
{
    return static_cast<TextPos>(text.size());
}

TextPos ToPos(std::size_t found) noexcept
{
    return found == std::string_view::npos ? -1 : static_cast<TextPos>(found);
}

} // namespace

TextPos Find(std::string_view text, std::string_view literal) noexcept
{
    return ToPos(text.find(literal));
}

TextPos Find(std::string_view text, char c) noexcept
{
    return ToPos(text.find(c));
}

std::string_view MidView(std::string_view text, TextPos first, TextPos count) noexcept
{
    const TextPos length = Length(text);
    if (first < 0)
        first = 0;
    if (count < 0)
        count = 0;
    // Written as a comparison with what is left, so that a huge count cannot overflow.
    if (count > length - first)
        count = length - first;
    // With 5 bytes, first 9 and count 3, the cut above leaves count at -4; a first beyond the end
    // must not reach substr.
    if (first > length)
        count = 0;
    if (count <= 0)
        return {};
    return text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
}

std::string_view MidView(std::string_view text, TextPos first) noexcept
{
    if (first < 0)
        return text;
    if (first >= Length(text))
        return {};
    return text.substr(static_cast<std::size_t>(first));
}

std::string_view LeftView(std::string_view text, TextPos n) noexcept
{
    if (n < 0)
        return {};
    if (n >= Length(text))
        return text;
    return text.substr(0, static_cast<std::size_t>(n));
}

std::string_view RightView(std::string_view text, TextPos n) noexcept
{
    if (n < 0)
        return {};
    if (n >= Length(text))
        return text;
    // The last 2 of 6 bytes start at 4; n is below the size here, so the subtraction cannot wrap.
    return text.substr(text.size() - static_cast<std::size_t>(n));
}

std::string Mid(std::string_view text, TextPos first, TextPos count)
{
    return std::string(MidView(text, first, count));
}

std::string Mid(std::string_view text, TextPos first)
{
    return std::string(MidView(text, first));
}

std::string Left(std::string_view text, TextPos n)
{
    return std::string(LeftView(text, n));
}

std::string Right(std::string_view text, TextPos n)
{
    return std::string(RightView(text, n));
}

void Delete(std::string& text, TextPos index, TextPos count)
{
    // The count is not shortened when the index is raised: index -2 with count 3 on "abcd" leaves
    // "d".
    if (index < 0)
        index = 0;
    if (count <= 0 || index >= Length(text))
        return;
    // erase() cuts the count to what the string holds, so nothing past its end is touched.
    text.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
}

void TrimLeft(std::string& text)
{
    // Only the view's length is used, as erase() then moves the bytes it points to.
    const std::size_t drop = text.size() - TrimLeftView(text).size();
    text.erase(0, drop);
}

void TrimRight(std::string& text)
{
    text.resize(TrimRightView(text).size());
}

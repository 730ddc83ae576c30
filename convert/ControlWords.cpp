#include "ControlWords.h"

#include "ReportConverter.h"
#include "StringRules.h"

namespace
{
constexpr char FoldLetter(char c) noexcept
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

bool BeginsWithControlWord(std::string_view text) noexcept
{
    // "\cf1", "\cf2" or "\par", letters in any case. Runs for every line: compared in place
    // rather than through three calls of EqualNoCase.
    if (text.size() < 4 || text[0] != '\\')
        return false;
    const char a = FoldLetter(text[1]);
    const char b = FoldLetter(text[2]);
    const char c = FoldLetter(text[3]);
    return (a == 'c' && b == 'f' && (c == '1' || c == '2')) || (a == 'p' && b == 'a' && c == 'r');
}

std::string_view SkipLeadingControlWords(std::string_view text) noexcept
{
    // No trimming before the first test: a line that starts with whitespace keeps its words.
    // A control word is four bytes long, so the text holds at least that much to drop.
    while (BeginsWithControlWord(text))
        text = TrimLeftView(text.substr(4));
    return text;
}

std::string RemoveControlWords(std::string_view text)
{
    // Removing a word and searching again from the start always lands on the next backslash
    // after the removed word, since the bytes before it hold none; so one pass from left to
    // right gives the same text.
    std::string result;
    TextPos backslash = Find(text, '\\');
    if (backslash < 0)
        return std::string(text);
    result.reserve(text.size());
    result.append(LeftView(text, backslash));
    text = MidView(text, backslash);
    while (BeginsWithControlWord(text))
    {
        text = MidView(text, 4);
        backslash = Find(text, '\\');
        if (backslash < 0)
            break;
        result.append(LeftView(text, backslash));
        text = MidView(text, backslash);
    }
    result.append(text);
    return result;
}

std::string CReportConverter::StripLeadingControlWords(const std::string& text)
{
    return std::string(SkipLeadingControlWords(text));
}

std::string CReportConverter::StripControlWords(const std::string& text)
{
    return RemoveControlWords(text);
}

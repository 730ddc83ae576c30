#include "ControlWords.h"

#include "ReportConverter.h"
#include "StringRules.h"

bool BeginsWithControlWord(std::string_view text) noexcept
{
    const std::string_view head = LeftView(text, 4);
    return EqualNoCase(head, "\\cf1") || EqualNoCase(head, "\\cf2") || EqualNoCase(head, "\\par");
}

std::string_view SkipLeadingControlWords(std::string_view text) noexcept
{
    // No trimming before the first test: a line that starts with whitespace keeps its words.
    while (!text.empty() && text.front() == '\\' && BeginsWithControlWord(text))
        text = TrimLeftView(MidView(text, 4));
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

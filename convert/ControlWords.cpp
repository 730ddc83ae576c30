#include "convert/ControlWords.h"

#include "convert/StringRules.h"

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

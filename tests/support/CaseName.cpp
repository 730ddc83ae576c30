/*
 * Turns a description into a name of ASCII letters and digits: other characters are dropped and
 * the next letter is capitalised, so "cut UTF-8 sequence" gives "CutUTF8Sequence".
 */
#include "tests/support/CaseName.h"

namespace
{
bool IsLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
} // namespace

std::string CaseName(std::string_view description)
{
    std::string name;
    bool bWordStart = true;
    for (const char c : description)
    {
        if (!IsLetterOrDigit(c))
        {
            bWordStart = true;
            continue;
        }
        name += bWordStart ? Upper(c) : c;
        bWordStart = false;
    }
    // A description without letters or digits, such as "@@", still gets a usable name.
    return name.empty() ? std::string("Empty") : name;
}

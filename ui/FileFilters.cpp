/*
 * Builds Qt file-dialog name filters from a display name and a pattern, replacing each ASCII
 * letter with a bracketed pair so that matching ignores case. "*.rtf" becomes "*.[Rr][Tt][Ff]";
 * digits, dots and wildcards pass unchanged.
 */
#include "FileFilters.h"

std::string CaseFreePattern(std::string_view pattern)
{
    std::string result;
    for (const char c : pattern)
    {
        // Explicit ASCII ranges keep the result independent of the locale.
        const bool upper = c >= 'A' && c <= 'Z';
        const bool lower = c >= 'a' && c <= 'z';
        if (!upper && !lower)
        {
            result += c;
            continue;
        }
        constexpr char kCaseDistance = 'a' - 'A';
        const char upperCase = upper ? c : static_cast<char>(c - kCaseDistance);
        const char lowerCase = lower ? c : static_cast<char>(c + kCaseDistance);
        result += '[';
        result += upperCase;
        result += lowerCase;
        result += ']';
    }
    return result;
}

std::string QtNameFilter(const FileFilter& filter)
{
    std::string result(filter.display);
    result += " (";
    result += CaseFreePattern(filter.pattern);
    result += ')';
    return result;
}

// File filters in the classic form, and the case-free glob that Qt's case-sensitive matching
// needs on Linux. "*.*" means every file in the classic form, also one without a dot; the
// matcher itself is batch/NamePattern, shared with the command line.
#include "dialog/FileFilters.h"

std::string ClassicFilterText(std::span<const FileFilter> filters)
{
    std::string text;
    for (const FileFilter& filter : filters)
    {
        text += filter.display;
        text += '|';
        text += filter.pattern;
        text += '|';
    }
    text += '|';
    return text;
}

std::string CaseFreePattern(std::string_view pattern)
{
    if (pattern == kEveryFilePattern)
        return "*";
    std::string result;
    for (const char c : pattern)
    {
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

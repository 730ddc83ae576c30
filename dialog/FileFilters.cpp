// File filters in the classic form, and their two translations: the case-free glob that Qt's
// case-sensitive matching needs on Linux, and the matcher that picks the reports out of a
// dropped folder. "*.*" means every file in the classic form, also one without a dot.
#include "dialog/FileFilters.h"

#include "convert/StringRules.h"

namespace
{
constexpr std::string_view kEveryFile = "*.*";

// Iterative glob match with one back-track point, so a long name never recurses deeply.
bool MatchGlob(std::string_view name, std::string_view pattern)
{
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && (pattern[p] == '?' || FoldAsciiCase(pattern[p]) == FoldAsciiCase(name[n])) &&
            pattern[p] != '*')
        {
            ++n;
            ++p;
        }
        else if (p < pattern.size() && pattern[p] == '*')
        {
            starAt = p++;
            resumeAt = n;
        }
        else if (starAt != std::string_view::npos)
        {
            p = starAt + 1;
            n = ++resumeAt;
        }
        else
        {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}
} // namespace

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
    if (pattern == kEveryFile)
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

bool MatchesPattern(std::string_view name, std::string_view pattern)
{
    if (pattern == kEveryFile)
        return true;
    return MatchGlob(name, pattern);
}

// The classic file patterns, matched on the names a folder listing gives: a folder of reports,
// a dropped folder and a wildcard on the command line pick their files by the same rule.
#include "batch/NamePattern.h"

#include "convert/StringRules.h"

namespace
{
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

bool MatchesPattern(std::string_view name, std::string_view pattern)
{
    if (pattern == kEveryFilePattern)
        return true;
    return MatchGlob(name, pattern);
}

bool HasWildcard(std::string_view name)
{
    return name.find_first_of("*?") != std::string_view::npos;
}

#include "batch/FolderReports.h"

#include "batch/NameOrder.h"
#include "batch/NamePattern.h"
#include "platform/Files.h"
#include "platform/FreeMemory.h"
#include "platform/PathSeparator.h"

#include <algorithm>

namespace
{
FolderReports Matching(const std::string& folder, const std::string& listed, std::string_view pattern)
{
    FolderReports found;
    std::vector<std::string> names;
    found.error = ListFilesInFolder(listed, names);
    if (found.error)
        return found;
    std::erase_if(names, [pattern](const std::string& name) { return !MatchesPattern(name, pattern); });
    SortByName(names);
    found.reports.reserve(names.size());
    for (const std::string& name : names)
        found.reports.push_back(JoinedPath(folder, name));
    return found;
}

/// Matching, with the memory of the folder's names, let go, given back: a run of the folder's
/// reports follows.
FolderReports MatchingGivingBack(const std::string& folder, const std::string& listed, std::string_view pattern)
{
    FolderReports found = Matching(folder, listed, pattern);
    ReturnFreeMemory();
    return found;
}
} // namespace

FolderReports ReportsInFolder(const std::string& folder)
{
    return MatchingGivingBack(folder, folder, kReportPattern);
}

PatternParts SplitPattern(const std::string& pattern)
{
    std::size_t split = NameStartOf(pattern);
    // Where "Z:" counts as a drive, "Z:*.rtf" has no separator to split at and is cut at 2, into
    // "Z:" and "*.rtf".
    if (split == 0 && IsDriveAlone(std::string_view(pattern).substr(0, 2)))
        split = 2;
    return {pattern.substr(0, split), pattern.substr(split)};
}

FolderReports ReportsMatchingPattern(const std::string& pattern)
{
    const PatternParts parts = SplitPattern(pattern);
    // A pattern without a folder looks in the current one and gives bare names, as typed.
    return MatchingGivingBack(parts.folder, parts.folder.empty() ? std::string(".") : parts.folder, parts.name);
}

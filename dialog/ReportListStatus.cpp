#include "dialog/ReportListStatus.h"

#include "batch/PathIdentity.h"
#include "convert/StringRules.h"
#include "platform/PathSeparator.h"

#include <algorithm>
#include <map>

#include <optional>
#include <set>

namespace
{
/// How many repeated entries the status text names; the rest are counted.
constexpr std::size_t kNamedRepeats = 3;

std::string CountText(std::size_t count)
{
    if (count == 0)
        return "No reports";
    return std::to_string(count) + (count == 1 ? " report" : " reports");
}
} // namespace

std::vector<std::size_t> RepeatedReports(const std::vector<std::string>& reports)
{
    // The system is asked only about entries whose file names (in either case) meet again: two
    // spellings of one file nearly always end in the same name, and a long list on a slow
    // share would otherwise wait for every file at every change of the list.
    std::map<std::string, std::size_t> nameCounts;
    std::vector<std::string> names;
    names.reserve(reports.size());
    for (const std::string& report : reports)
    {
        std::string name(FileNameOf(report));
        std::transform(name.begin(), name.end(), name.begin(), FoldAsciiCase);
        ++nameCounts[name];
        names.push_back(std::move(name));
    }
    std::set<FileIdentity> files;
    std::set<std::string> texts;
    std::vector<std::size_t> repeated;
    for (std::size_t i = 0; i < reports.size(); ++i)
    {
        if (nameCounts[names[i]] < 2)
            continue;
        const std::optional<FileIdentity> identity = IdentityOfPath(reports[i]);
        const bool seen = identity ? !files.insert(*identity).second : !texts.insert(reports[i]).second;
        if (seen)
            repeated.push_back(i);
    }
    return repeated;
}

std::string ReportListStatus(const std::vector<std::string>& reports)
{
    std::string text = CountText(reports.size());
    const std::vector<std::size_t> repeated = RepeatedReports(reports);
    if (repeated.empty())
        return text;
    // Each file once, however often it is repeated, in the order of its first repetition.
    std::vector<std::string> names;
    std::set<std::string> named;
    for (const std::size_t position : repeated)
    {
        std::string name(FileNameOf(reports[position]));
        if (named.insert(name).second)
            names.push_back(std::move(name));
    }
    text += "; listed more than once: ";
    for (std::size_t i = 0; i < names.size() && i < kNamedRepeats; ++i)
        text += (i == 0 ? "" : ", ") + names[i];
    if (names.size() > kNamedRepeats)
        text += " and " + std::to_string(names.size() - kNamedRepeats) + " more";
    return text;
}

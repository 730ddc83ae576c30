// A folder or a pattern on the command line stands for its reports by the rule of a dropped
// folder (FolderReports). Only arguments are expanded: a --files-from list names files as they
// are (a list made by find names the folders too, whose reports it lists as well).
#include "cli/ReportArguments.h"

#include "batch/FolderReports.h"
#include "batch/NamePattern.h"
#include "platform/Files.h"

#include <iterator>
#include <utility>

namespace
{
using Kind = BatchProblem::Kind;

BatchProblem ArgumentProblem(Kind kind, std::string path, std::error_code error = {})
{
    return {kind, std::move(path), error, BatchProblem::Consequence::None};
}

void Take(FolderReports found, CReportPaths& reports)
{
    // A folder given alone is its list as it stands.
    if (reports.empty())
    {
        reports = std::move(found.reports);
        return;
    }
    for (const std::string_view path : found.reports)
        reports.push_back(path);
}
} // namespace

ExpandedReports ExpandReportArguments(const CReportPaths& arguments, bool expandWildcards)
{
    ExpandedReports expanded;
    expanded.reports.reserve(arguments.size());
    for (const std::string_view given : arguments)
    {
        const std::string argument(given);
        if (NamesADevice(argument))
        {
            expanded.reports.push_back(argument);
            continue;
        }
        if (expandWildcards && HasWildcard(SplitPattern(argument).name))
        {
            FolderReports found = ReportsMatchingPattern(argument);
            if (found.error && !NothingAtPath(found.error))
                expanded.problems.push_back(ArgumentProblem(Kind::FolderNotRead, argument, found.error));
            else if (found.reports.empty())
                expanded.problems.push_back(ArgumentProblem(Kind::PatternMatchedNothing, argument));
            Take(std::move(found), expanded.reports);
            continue;
        }
        if (KindOfPath(argument) != FileKind::Folder)
        {
            expanded.reports.push_back(argument);
            continue;
        }
        FolderReports found = ReportsInFolder(argument);
        if (found.error)
            expanded.problems.push_back(ArgumentProblem(Kind::FolderNotRead, argument, found.error));
        else if (found.reports.empty())
            expanded.problems.push_back(ArgumentProblem(Kind::FolderWithoutReports, argument));
        Take(std::move(found), expanded.reports);
    }
    return expanded;
}

void PrependProblems(BatchResult& result, std::vector<BatchProblem> problems)
{
    if (problems.empty())
        return;
    for (ReportResult& report : result.reports)
        if (report.problem)
            report.problem = *report.problem + problems.size();
    result.problems.insert(result.problems.begin(), std::make_move_iterator(problems.begin()),
                           std::make_move_iterator(problems.end()));
}

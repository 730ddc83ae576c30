#pragma once

#include "batch/BatchProblem.h"
#include "batch/BatchRun.h"

#include <string>
#include <vector>

/// True where the program itself expands wildcards in its report arguments: on Windows, whose
/// command prompt leaves them to the program. POSIX shells expand them before the program runs.
#ifdef _WIN32
inline constexpr bool kProgramExpandsWildcards = true;
#else
inline constexpr bool kProgramExpandsWildcards = false;
#endif

/// The reports that REPORT arguments stand for, and the arguments that stood for none.
struct ExpandedReports
{
    CReportPaths reports;
    std::vector<BatchProblem> problems; ///< one for each argument that gave no report
};

/// The reports of the REPORT arguments, in the order given: a file as it stands; a folder as
/// the reports directly inside it, sorted by name (ReportsInFolder), as a dropped folder is;
/// and, where expandWildcards, an argument with "*" or "?" in its last part as the files it
/// matches, sorted by name (ReportsMatchingPattern). A device's name is passed on unlooked-at,
/// for the run to refuse.
ExpandedReports ExpandReportArguments(const CReportPaths& arguments, bool expandWildcards = kProgramExpandsWildcards);

/// Puts the problems before the run's own ones, where they occurred, keeping the reports'
/// references to the run's problems right.
void PrependProblems(BatchResult& result, std::vector<BatchProblem> problems);

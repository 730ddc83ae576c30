#pragma once

#include "batch/BatchProblem.h"
#include "batch/BatchRun.h"
#include "batch/BatchWarning.h"
#include "runlog/RunLogEntry.h"
#include "runlog/RunLogLineWriter.h"

#include <string>
#include <string_view>

/// The name a kind of warning has in the run log, "unreadable row".
std::string_view WarningKindName(BatchWarning::Kind kind);
/// The name a kind of problem has in the run log, "not opened".
std::string_view ProblemKindName(BatchProblem::Kind kind);

/// What a run's line says it came to: "converted" when a new import file is in place,
/// "nothing changed" when the run ended early without a fault of its own (a stop request),
/// "failed" for every other ending.
std::string_view RunLogOutcome(const BatchResult& result);

/// When, by whom and with what a run was made, as its line names it.
struct RunLogContext
{
    std::string time; ///< ISO 8601 with the UTC offset
    std::string user;
    std::string host;
    std::string version;
};

/// Writes the run's line of the log: the context, the request's folders and choices, the new
/// import file and every listed report the run reached, each written from the result as it
/// stands. The line is left for its writer to end.
void WriteRunLogLineOf(CRunLogLineWriter& line, const BatchRequest& request, const BatchResult& result,
                       const RunLogContext& context);

/// Writes the line a run appends just before its new file takes the import file's name: the
/// run as its own line would give it, the new file with its digest, and the names the kept
/// files are about to take (`planned`). The line is left for its writer to end.
void WritePlacingLineOf(CRunLogLineWriter& line, const BatchRequest& request, const BatchResult& result,
                        const RunLogContext& context, const RunLogKeeping& planned);

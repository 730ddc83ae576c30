#pragma once

#include "batch/BatchRun.h"
#include "batch/BatchSummary.h"

#include <string>
#include <vector>

/// The words of every problem of the run, in order, to compare with what the user is told.
inline std::vector<std::string> ProblemTexts(const BatchResult& result)
{
    std::vector<std::string> texts;
    for (const BatchProblem& problem : result.problems)
        texts.push_back(BatchProblemText(problem));
    // The tool's own files among the reports are no problems; their notes follow.
    for (const BatchProblem& own : result.passedOver)
        texts.push_back(PassedOverText(own));
    return texts;
}

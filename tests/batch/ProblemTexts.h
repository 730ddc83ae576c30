#pragma once

#include "batch/BatchRun.h"

#include <string>
#include <vector>

/// The words of every problem of the run, in order, to compare with what the user is told.
inline std::vector<std::string> ProblemTexts(const BatchResult& result)
{
    std::vector<std::string> texts;
    for (const BatchProblem& problem : result.problems)
        texts.push_back(BatchProblemText(problem));
    return texts;
}

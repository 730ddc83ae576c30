#pragma once

#include "BatchRun.h"

#include <cstddef>
#include <string>
#include <vector>

/// How many problems, and how many reports without measurement data, a summary lists by name.
inline constexpr std::size_t kSummaryListLimit = 20;

/// The text that tells the user what a run did, as the dialog and the command line show it.
struct BatchSummary
{
    std::string completion;            ///< "Process Complete!" when nothing went wrong, else empty
    std::vector<std::string> problems; ///< the first problems, then "and N more problems"
    std::vector<std::string> notes;    ///< the reports that held no measurement data

    /// Everything, one item a line, for a message box; exactly "Process Complete!" when
    /// nothing went wrong and every report held measurement data.
    std::string Text() const;
};

/// Composes the summary of a run, naming at most listLimit problems and listLimit reports
/// without measurement data and counting the rest.
BatchSummary ComposeSummary(const BatchResult& result, std::size_t listLimit = kSummaryListLimit);

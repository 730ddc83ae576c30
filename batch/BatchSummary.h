#pragma once

#include "batch/BatchRun.h"

#include <cstddef>
#include <string>
#include <vector>

/// How many problems, and how many notes of each kind, a summary lists by name.
inline constexpr std::size_t kSummaryListLimit = 20;

/// The text that tells the user what a run did, as the dialog and the command line show it.
struct BatchSummary
{
    std::string completion;            ///< "Process Complete!" when nothing went wrong, else empty
    std::string outcome;               ///< what was produced, e.g. "3 reports converted into
                                       ///< /data/QASTOR11.TMP (41 records)"; empty when the run
                                       ///< was refused before it touched anything
    std::vector<std::string> problems; ///< the first problems, then "and N more problems"
    std::vector<std::string> notes;    ///< reports without measurement data, reports listed twice

    /// Everything, one item a line, for a message box: the completion, the outcome, the
    /// problems and the notes, in this order.
    std::string Text() const;
};

/// What the run produced in one line (BatchSummary::outcome).
std::string OutcomeText(const BatchResult& result);

/// Composes the summary of a run, naming at most listLimit problems and listLimit notes of
/// each kind and counting the rest.
BatchSummary ComposeSummary(const BatchResult& result, std::size_t listLimit = kSummaryListLimit);

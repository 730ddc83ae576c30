#pragma once

#include "batch/BatchProblem.h"
#include "batch/BatchRun.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// How many problems, and how many notes of each kind, a summary lists by name.
inline constexpr std::size_t kSummaryListLimit = 20;
/// The limit of a summary that names every problem and every note.
inline constexpr std::size_t kSummaryNoLimit = std::numeric_limits<std::size_t>::max();

/// What a run that went through says first.
inline constexpr std::string_view kCompletionText = "Process Complete!";
/// What a run whose findings were not let through says of the folder.
inline constexpr std::string_view kNotPlacedText =
    "the new records were not placed, so nothing was changed; QASTOR11.TMP is as it was";
/// What a run that gave no record says of the folder.
inline constexpr std::string_view kNoRecordText =
    "no report gave a record, so nothing was changed; QASTOR11.TMP is as it was";
/// What a run that ended without putting a new import file in place says of the folder.
inline constexpr std::string_view kNothingChangedText = "nothing was changed; QASTOR11.TMP is as it was";
/// The note of a run whose stop request came after the new import file was complete.
inline constexpr std::string_view kStopCameLateText = "the stop came after the import file was complete";

/// One item of what a run did. Its words are kept apart from the path they name, so that a
/// front end can show the path shortened; Words puts them together.
struct SummaryItem
{
    enum class Kind
    {
        Completion,        ///< "Process Complete!"
        Headline,          ///< what a run that did not go through cleanly says first
        PassedOver,        ///< a listed file that is the tool's own, passed over
        Outcome,           ///< what was produced, e.g. "3 reports converted into PATH (41 records)"
        Problem,           ///< one of the run's problems, held in `problem`
        NoMeasurementData, ///< a report that held no measurement data
        ListedBefore,      ///< a report listed again, so its records are in the import file twice
        StopCameLate,      ///< a stop request that came after the new import file was complete
        LeftoversRemoved,  ///< temporary files of runs that ended early, removed at the start, or
                           ///< a file named like one that was left alone
        More,              ///< "and N more ..." at the end of a list cut at its limit
        Warning,           ///< one place of one of the run's warnings, held in `warning`
        History,           ///< what became of the run's line in the folder's run log
        Reading,           ///< the reading choices in force and where each came from
    };

    Kind kind = Kind::Completion;
    std::string before;                  ///< the words before the path; all of them for an item without a path
    std::string path;                    ///< the file or folder the item names, as the run had it; empty for none
    std::string after;                   ///< the words after the path
    std::optional<BatchProblem> problem; ///< a Problem's own value: BatchProblemText makes its words
    std::size_t report = 0;              ///< a note's report: its place in the run's list
    std::optional<BatchWarning> warning; ///< a Warning's own value: BatchWarningText makes its words
    std::size_t example = 0;             ///< a Warning's place among its examples

    /// The words with shownPath where the path goes (the path itself, or a shortened form of
    /// it), its control bytes made visible as VisiblePath does.
    std::string Words(std::string_view shownPath) const;
    /// The words with the whole path.
    std::string Words() const { return Words(path); }
};

/// What a run did, as the dialog and the command line tell it; each renders the items its way.
struct BatchSummary
{
    std::optional<SummaryItem> completion; ///< when every report converted without a doubt
    std::optional<SummaryItem> headline;   ///< otherwise, once reports were converted: failures
                                           ///< and warnings first ("2 of 8 reports could not be converted")
    std::optional<SummaryItem> outcome;    ///< what was produced; none when the run was refused
                                           ///< before it touched anything
    std::vector<SummaryItem> problems;     ///< the first problems, then "and N more problems"
    std::vector<SummaryItem> notes;        ///< a late stop, the leftovers removed and the run log's
                                           ///< trouble, then the first
                                           ///< reports without measurement data, then the first
                                           ///< reports listed again, each list cut the same way
    std::vector<SummaryItem> warnings;     ///< the first warnings, each with its places and the count
                                           ///< of the rest, then "and N more warnings"

    /// Everything, one item a line with its whole path: the completion or headline, the
    /// outcome, the problems, the notes and the warnings, in this order.
    std::string Text() const;
};

/// "passed over 'QASTOR11.TMP': it is the import file itself", for one of the tool's own files
/// among the reports.
std::string PassedOverText(const BatchProblem& own);

/// Composes the summary of a run, naming at most listLimit problems and listLimit notes of
/// each kind and counting the rest.
BatchSummary ComposeSummary(const BatchResult& result, std::size_t listLimit = kSummaryListLimit);

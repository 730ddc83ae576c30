#pragma once

// What the dialog shows once a run has converted every report and before anything in the
// report folder changes: the reports ranked by how they went, what the waiting import file
// holds, and the three ways on. Both front ends show exactly these words in their findings
// window, whose buttons answer with a RunDecision.

#include "batch/BatchRun.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The findings window's caption.
inline constexpr std::string_view kFindingsCaption = "Before QASTOR11.TMP changes";
/// The buttons, in the window's order; Cancel has the focus and is the default button.
inline constexpr std::string_view kReplaceCaption = "&Replace";
inline constexpr std::string_view kAppendCaption = "&Add to it";
inline constexpr std::string_view kKeepCaption = "Cancel";
/// What each button does, under the buttons.
inline constexpr std::string_view kFindingsChoicesText =
    "Replace: the new records become QASTOR11.TMP, and the waiting file is kept as the backup.\n"
    "Add to it: the new records go after those of the waiting QASTOR11.TMP.\n"
    "Cancel: nothing in the folder is changed.";

/// How a report of the run went, worst first: the order of the window's list.
enum class FindingsRank
{
    Failed, ///< could not be converted
    Warned, ///< converted, with warnings (or without measurement data)
    Fine,   ///< converted without a doubt
};

/// One report of the run (a file listed twice is one report here), with what was found.
struct FindingsReport
{
    FindingsRank rank = FindingsRank::Fine;
    std::string path;
    std::int64_t records = 0;       ///< the DIM2 records it gave (for every time it was listed)
    std::vector<std::string> lines; ///< its problems and warnings in plain words
};

/// The findings of one run, as words.
struct RunFindings
{
    std::string headline;                ///< "1 of 3 reports could not be converted; 2 warnings"
    std::vector<std::string> runLines;   ///< findings of the run not about one report (the database folder, ...)
    std::vector<FindingsReport> reports; ///< ranked: failed, then warned, then fine, each in list order
    std::string waiting;                 ///< what the waiting import file holds, or that none waits
    bool canAppend = false;              ///< an import file waits, so "Add to it" can be chosen

    /// The run's findings and the ranked reports, one item a line, as the window's text box
    /// shows them: a heading for each rank with its count, each report's path and records,
    /// and its findings indented under it.
    std::string Text() const;
};

/// The heading of a rank in the window's text, without its count.
std::string_view RankHeading(FindingsRank rank);

/// The findings of a run that has converted its reports and waits for the decision.
RunFindings ComposeFindings(const BatchResult& result);

/// What the waiting import file holds, in the window's words: the records, reports, time, user
/// and host of the run on record that wrote it, or that no run on record wrote it with its size
/// and time; that none waits when none does.
std::string WaitingImportText(const WaitingImport& waiting);

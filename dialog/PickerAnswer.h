#pragma once

// What a file dialog of "Browse" or "DB Path" answers, in the same form from both front ends:
// a choice, a cancel, or why it could give neither.

#include "dialog/FileSelection.h"

#include <string>
#include <vector>

/// What a file dialog answered.
struct PickerAnswer
{
    enum class Outcome
    {
        Chosen,    ///< the user chose; selection (Browse) or file (DB Path) holds it
        Cancelled, ///< the user cancelled or closed the dialog
        TooLarge,  ///< the choice did not fit into the dialog's buffer; nothing of it is taken
        Failed,    ///< the dialog could not be shown; error holds the system's code
    };

    Outcome outcome = Outcome::Cancelled;
    ReportSelection selection; ///< Browse: the chosen reports in the classic form
    std::string file;          ///< DB Path: the chosen file's full path
    unsigned long error = 0;   ///< Failed: the system's code for why
};

/// Browse answered with these full paths, in the dialog's order; no path is a cancel.
PickerAnswer AnswerOfChosenReports(const std::vector<std::string>& chosenPaths);

/// DB Path answered with this full path; an empty one is a cancel.
PickerAnswer AnswerOfChosenFile(const std::string& chosenFile);

/*
 * Builds the answer of a file dialog from the paths it returned; an empty choice leaves the
 * default outcome, Cancelled, and only a real one sets Chosen.
 */
#include "dialog/PickerAnswer.h"

PickerAnswer AnswerOfChosenReports(const std::vector<std::string>& chosenPaths)
{
    PickerAnswer answer;
    if (chosenPaths.empty())
        return answer;
    answer.outcome = PickerAnswer::Outcome::Chosen;
    answer.selection = DescribeSelection(chosenPaths);
    return answer;
}

PickerAnswer AnswerOfChosenFile(const std::string& chosenFile)
{
    PickerAnswer answer;
    if (chosenFile.empty())
        return answer;
    answer.outcome = PickerAnswer::Outcome::Chosen;
    answer.file = chosenFile;
    return answer;
}

// The words of a put-back in the history window. The question says what the import file will
// hold and where the one it holds now goes, since a put-back replaces it like a run; the
// outcome says what --restore says, with the paths shortened as in a run's message.
#include "dialog/PutBackTexts.h"

#include "batch/BatchProblem.h"
#include "batch/ImportLocation.h"
#include "dialog/RunMessage.h"
#include "runlog/RunHistory.h"

#include <vector>

namespace
{
// The line with its first letter a capital, as a message's lines start.
std::string Capitalised(std::string text)
{
    // Only the ASCII letters a to z change; a line that starts with a quote, a digit or a byte of
    // a longer UTF-8 character stays as it is.
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return text;
}
} // namespace

// Only composes text; the caller finds out whether an import file is there and passes the answer
// in.
DialogQuestion PutBackQuestion(const RunImportChange& change, bool importThere)
{
    DialogQuestion question;
    question.caption = kHistoryPutBackCaption;
    question.confirm = "&Put back";
    question.text = "Put back " + VisiblePath(change.keptName) + "?\n" + kImportFileName + " will hold ";
    // Without a time, no run of the history made the kept file, so there is no record count or run
    // to name.
    if (change.madeAt.empty())
        question.text += "the import file from before the history";
    else
        question.text += "the " + std::to_string(change.records) + (change.records == 1 ? " record" : " records") +
                         " of " + change.madeAt;
    question.text += " again";
    if (importThere)
        question.text += std::string("; the file it holds now is kept as ") + kBackupFileName;
    question.text += '.';
    return question;
}

// Collects each statement twice, with shortened paths for the text and whole ones for the details.
// Every branch must add to both lists, or the two would no longer tell the same story. The order
// is fixed: the placement, the problems, the settled run, the history, the untouched import file.
DialogMessage MessageOfRestore(const RestoreRequest& request, const RestoreResult& result)
{
    DialogMessage message;
    message.caption = kStatusCaption;
    std::vector<std::string> lines;
    std::vector<std::string> fullLines;
    if (result.placed)
    {
        lines.push_back(RestoredText(ShownPath(VisiblePath(result.importPath)),
                                     ShownPath(VisiblePath(request.keptPath)), result.previous));
        fullLines.push_back(
            RestoredText(VisiblePath(result.importPath), VisiblePath(request.keptPath), result.previous));
    }
    else
        message.text = "The kept file was not put back.";
    for (const BatchProblem& problem : result.problems)
    {
        lines.push_back(BatchProblemText(problem, ShownPath(problem.path)));
        fullLines.push_back(BatchProblemText(problem));
    }
    // A settled run is an earlier one whose history line was supplied only now. It is reported
    // whether or not the put-back succeeded.
    if (!result.history.settledRun.empty())
    {
        const std::string note = "the run of " + ShortTime(result.history.settledRun) +
                                 " ended before its line in the history was written; it is written now";
        lines.push_back(note);
        fullLines.push_back(note);
    }
    // An unwritten history is reported only after a placement; without one, the headline and the
    // problems explain the outcome. The reason is left out when there is no system code.
    if (result.placed && !result.history.written)
    {
        const std::string reason =
            result.history.writeError ? ": " + SystemReasonText(result.history.writeError) : std::string();
        lines.push_back("the history '" + ShownPath(VisiblePath(result.history.logPath)) + "' could not be written" +
                        reason);
        fullLines.push_back("the history '" + VisiblePath(result.history.logPath) + "' could not be written" + reason);
    }
    // Needs a known path and a state other than NotTouched; otherwise nothing is said about the
    // import file.
    if (!result.placed && !result.importPath.empty() && result.previous != OldImportFile::NotTouched)
    {
        lines.push_back("the import file " + ShownPath(VisiblePath(result.importPath)) + " is as it was");
        fullLines.push_back("the import file " + VisiblePath(result.importPath) + " is as it was");
    }
    // Done last, so that lines from every source are treated alike: "the history ..." becomes "The
    // history ...".
    for (std::string& line : lines)
        line = Capitalised(std::move(line));
    for (std::string& line : fullLines)
        line = Capitalised(std::move(line));
    AppendList(message, lines, fullLines);
    // Information requires all three: the file placed, no problem and the history written. The
    // note on a settled run does not by itself turn the message into a warning.
    message.icon = result.placed && result.problems.empty() && result.history.written ? MessageIcon::Information
                                                                                      : MessageIcon::Warning;
    return message;
}

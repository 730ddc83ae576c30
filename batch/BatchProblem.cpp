// Every problem text of a batch run is made here, so that the dialog and the command line
// say the same thing in the same words.
#include "BatchProblem.h"

#include <system_error>

namespace
{
struct Wording
{
    const char* verb;
    const char* what;
    const char* after; ///< words that follow the quoted path, before the reason
};

Wording WordingOf(BatchProblem::Kind kind)
{
    using Kind = BatchProblem::Kind;
    switch (kind)
    {
    case Kind::NoReportFolder:
        break;
    case Kind::OldImportNotRemoved:
        return {"remove", "the old import file", ""};
    case Kind::ReportNotOpened:
        return {"open", "report", ""};
    case Kind::ReportNotRead:
        return {"read", "report", " to its end"};
    case Kind::ImportNotCreated:
        return {"create", "import file", ""};
    case Kind::ImportNotOpened:
        return {"open", "import file", ""};
    case Kind::ImportNotWritten:
        return {"write", "import file", ""};
    case Kind::IncompleteImportNotRemoved:
        return {"remove", "the incomplete import file", ""};
    }
    return {"write", "the import file", ""};
}

const char* ConsequenceText(BatchProblem::Consequence consequence)
{
    using Consequence = BatchProblem::Consequence;
    switch (consequence)
    {
    case Consequence::None:
        break;
    case Consequence::NothingConverted:
        return "; nothing was converted";
    case Consequence::RecordsKept:
        return "; its records up to there are in the import file";
    case Consequence::RunStopped:
        return "; the run stopped";
    case Consequence::RunStoppedFileRemoved:
        return "; the run stopped and the incomplete import file was removed";
    }
    return "";
}
} // namespace

std::string SystemReasonText(int errorNumber)
{
    if (errorNumber == 0)
        return "reason unknown";
    return std::generic_category().message(errorNumber);
}

std::string BatchProblemText(const BatchProblem& problem)
{
    if (problem.kind == BatchProblem::Kind::NoReportFolder)
        return "cannot write the import file: no report folder is set; choose the reports with "
               "Browse or type their folder";

    const Wording wording = WordingOf(problem.kind);
    std::string text = "cannot ";
    text += wording.verb;
    text += ' ';
    text += wording.what;
    text += " '";
    text += problem.path;
    text += '\'';
    text += wording.after;
    text += ": ";
    text += SystemReasonText(problem.errorNumber);
    text += ConsequenceText(problem.consequence);
    return text;
}

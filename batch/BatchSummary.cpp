// The user-facing account of a batch run: completion, what was produced, problems and notes,
// each list cut at a limit and followed by a count of the rest so that a message box stays
// readable.
#include "batch/BatchSummary.h"

#include <cstdint>

namespace
{
constexpr const char* kCompletionText = "Process Complete!";

std::string MoreText(std::size_t count, const char* one, const char* many)
{
    return "and " + std::to_string(count) + (count == 1 ? one : many);
}

/// "1 report", "3 reports".
std::string Counted(std::int64_t count, const char* one, const char* many)
{
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

/// Adds the note unless listLimit notes of its kind are there already; counts every one.
void AddNote(std::vector<std::string>& notes, std::size_t& count, std::size_t listLimit, std::string note)
{
    if (count < listLimit)
        notes.push_back(std::move(note));
    ++count;
}
} // namespace

std::string BatchSummary::Text() const
{
    std::string text = completion;
    if (!outcome.empty())
    {
        if (!text.empty())
            text += '\n';
        text += outcome;
    }
    for (const std::vector<std::string>* lines : {&problems, &notes})
        for (const std::string& line : *lines)
        {
            if (!text.empty())
                text += '\n';
            text += line;
        }
    return text;
}

std::string OutcomeText(const BatchResult& result)
{
    const std::string importPath = VisiblePath(result.importPath);
    if (result.importWritten)
    {
        std::string text = Counted(static_cast<std::int64_t>(result.reportsConverted), "report", "reports") +
                           " converted into " + importPath + " (" + Counted(result.dim2Records, "record", "records") +
                           ')';
        if (result.reportsFailed > 0)
            text += "; " + Counted(static_cast<std::int64_t>(result.reportsFailed), "report", "reports") + " failed";
        return text;
    }

    std::string text = result.reportsListed == 0 ? "no report was listed; " : "";
    switch (result.oldImport)
    {
    case OldImportFile::NotTouched:
        return {};
    case OldImportFile::NoneThere:
        text += "no import file was written";
        break;
    case OldImportFile::Removed:
        text += "the old import file " + importPath + " was removed and no new one written";
        break;
    case OldImportFile::Kept:
        text += "the old import file " + importPath + " stays and no new one was written";
        break;
    }
    return text;
}

BatchSummary ComposeSummary(const BatchResult& result, std::size_t listLimit)
{
    BatchSummary summary;
    if (result.Succeeded())
        summary.completion = kCompletionText;
    summary.outcome = OutcomeText(result);

    const std::size_t problemCount = result.problems.size();
    for (std::size_t i = 0; i < problemCount && i < listLimit; ++i)
        summary.problems.push_back(BatchProblemText(result.problems[i]));
    if (problemCount > listLimit)
        summary.problems.push_back(MoreText(problemCount - listLimit, " more problem", " more problems"));

    std::size_t noDataCount = 0;
    for (const ReportResult& report : result.reports)
        if (report.HeldNoMeasurementData())
            AddNote(summary.notes, noDataCount, listLimit,
                    "no measurement data in report '" + VisiblePath(report.reportPath) + "'");
    if (noDataCount > listLimit)
        summary.notes.push_back(MoreText(noDataCount - listLimit, " more report without measurement data",
                                         " more reports without measurement data"));

    std::size_t repeatCount = 0;
    for (const ReportResult& report : result.reports)
        if (report.listedBefore)
            AddNote(summary.notes, repeatCount, listLimit,
                    "report '" + VisiblePath(report.reportPath) +
                        "' was listed before and was converted again, so its records are in the import file "
                        "more than once");
    if (repeatCount > listLimit)
        summary.notes.push_back(
            MoreText(repeatCount - listLimit, " more report listed again", " more reports listed again"));
    return summary;
}

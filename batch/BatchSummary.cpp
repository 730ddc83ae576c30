// The user-facing account of a batch run: completion, problems and notes, each list cut at a
// limit and followed by a count of the rest so that a message box stays readable.
#include "BatchSummary.h"

namespace
{
constexpr const char* kCompletionText = "Process Complete!";

std::string MoreText(std::size_t count, const char* one, const char* many)
{
    return "and " + std::to_string(count) + (count == 1 ? one : many);
}
} // namespace

std::string BatchSummary::Text() const
{
    std::string text = completion;
    for (const std::vector<std::string>* lines : {&problems, &notes})
        for (const std::string& line : *lines)
        {
            if (!text.empty())
                text += '\n';
            text += line;
        }
    return text;
}

BatchSummary ComposeSummary(const BatchResult& result, std::size_t listLimit)
{
    BatchSummary summary;
    if (result.Succeeded())
        summary.completion = kCompletionText;

    const std::size_t problemCount = result.problems.size();
    for (std::size_t i = 0; i < problemCount && i < listLimit; ++i)
        summary.problems.push_back(result.problems[i]);
    if (problemCount > listLimit)
        summary.problems.push_back(MoreText(problemCount - listLimit, " more problem", " more problems"));

    std::size_t noDataCount = 0;
    for (const ReportResult& report : result.reports)
        if (report.HeldNoMeasurementData())
        {
            if (noDataCount < listLimit)
                summary.notes.push_back("no measurement data in report '" + report.reportPath + "'");
            ++noDataCount;
        }
    if (noDataCount > listLimit)
        summary.notes.push_back(MoreText(noDataCount - listLimit, " more report without measurement data",
                                         " more reports without measurement data"));
    return summary;
}

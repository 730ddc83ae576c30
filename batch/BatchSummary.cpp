// The user-facing account of a batch run: completion, what was produced, problems and notes,
// each list cut at a limit and followed by a count of the rest so that a message box stays
// readable. The words are made here only; the front ends put them together.
#include "batch/BatchSummary.h"

#include <cstdint>
#include <utility>

namespace
{
using Kind = SummaryItem::Kind;

SummaryItem Phrase(Kind kind, std::string before, std::string path = {}, std::string after = {})
{
    SummaryItem item;
    item.kind = kind;
    item.before = std::move(before);
    item.path = std::move(path);
    item.after = std::move(after);
    return item;
}

SummaryItem More(std::size_t count, const char* one, const char* many)
{
    return Phrase(Kind::More, "and " + std::to_string(count) + (count == 1 ? one : many));
}

/// "1 report", "3 reports".
std::string Counted(std::int64_t count, const char* one, const char* many)
{
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

std::string Counted(std::size_t count, const char* one, const char* many)
{
    return Counted(static_cast<std::int64_t>(count), one, many);
}

std::optional<SummaryItem> OutcomeOf(const BatchResult& result)
{
    if (result.importWritten)
    {
        std::string after = " (" + Counted(result.dim2Records, "record", "records") + ')';
        if (result.reportsFailed > 0)
            after += "; " + Counted(result.reportsFailed, "report", "reports") + " failed";
        if (const std::size_t warnings = result.warnings.size() + result.warningsNotKept; warnings > 0)
            after += "; " + Counted(warnings, "warning", "warnings");
        return Phrase(Kind::Outcome, Counted(result.reportsConverted, "report", "reports") + " converted into ",
                      result.importPath, std::move(after));
    }

    const std::string unlisted = result.reportsListed == 0 ? "no report was listed; " : "";
    switch (result.oldImport)
    {
    case OldImportFile::NotTouched:
        break;
    case OldImportFile::NoneThere:
        return Phrase(Kind::Outcome, unlisted + "no import file was written");
    case OldImportFile::Removed:
        return Phrase(Kind::Outcome, unlisted + "the old import file ", result.importPath,
                      " was removed and no new one written");
    case OldImportFile::Kept:
        return Phrase(Kind::Outcome, unlisted + "the old import file ", result.importPath,
                      " stays and no new one was written");
    }
    return std::nullopt;
}

/// Adds the note unless listLimit notes of its kind are there already; counts every one.
void AddNote(std::vector<SummaryItem>& notes, std::size_t& count, std::size_t listLimit, SummaryItem note)
{
    if (count < listLimit)
        notes.push_back(std::move(note));
    ++count;
}
} // namespace

std::string SummaryItem::Words(std::string_view shownPath) const
{
    if (problem)
        return BatchProblemText(*problem, shownPath);
    if (warning)
        return BatchWarningText(*warning, example, shownPath);
    return before + VisiblePath(shownPath) + after;
}

std::string BatchSummary::Text() const
{
    std::vector<const SummaryItem*> items;
    for (const std::optional<SummaryItem>* single : {&completion, &outcome})
    {
        if (*single)
            items.push_back(&**single);
    }
    for (const std::vector<SummaryItem>* list : {&problems, &notes, &warnings})
    {
        for (const SummaryItem& item : *list)
            items.push_back(&item);
    }
    std::string text;
    for (const SummaryItem* item : items)
    {
        if (!text.empty())
            text += '\n';
        text += item->Words();
    }
    return text;
}

BatchSummary ComposeSummary(const BatchResult& result, std::size_t listLimit)
{
    BatchSummary summary;
    // A run that wrote no record is no completion, whatever else it did.
    if (result.Succeeded() && result.importWritten && result.dim2Records > 0)
        summary.completion = Phrase(Kind::Completion, std::string(kCompletionText));
    summary.outcome = OutcomeOf(result);

    const std::size_t problemCount = result.problems.size();
    for (std::size_t i = 0; i < problemCount && i < listLimit; ++i)
    {
        SummaryItem item = Phrase(Kind::Problem, {}, result.problems[i].path);
        item.problem = result.problems[i];
        summary.problems.push_back(std::move(item));
    }
    if (problemCount > listLimit)
        summary.problems.push_back(More(problemCount - listLimit, " more problem", " more problems"));

    const auto note = [&](Kind kind, std::size_t report, std::string before, std::string after) {
        SummaryItem item = Phrase(kind, std::move(before), result.reports[report].reportPath, std::move(after));
        item.report = report;
        return item;
    };
    std::size_t noDataCount = 0;
    for (std::size_t i = 0; i < result.reports.size(); ++i)
    {
        if (result.reports[i].HeldNoMeasurementData())
            AddNote(summary.notes, noDataCount, listLimit,
                    note(Kind::NoMeasurementData, i, "no measurement data in report '", "'"));
    }
    if (noDataCount > listLimit)
        summary.notes.push_back(More(noDataCount - listLimit, " more report without measurement data",
                                     " more reports without measurement data"));

    std::size_t repeatCount = 0;
    for (std::size_t i = 0; i < result.reports.size(); ++i)
    {
        if (result.reports[i].listedBefore)
            AddNote(summary.notes, repeatCount, listLimit,
                    note(Kind::ListedBefore, i, "report '",
                         "' was listed before and was converted again, so its records are in the import file "
                         "more than once"));
    }
    if (repeatCount > listLimit)
        summary.notes.push_back(
            More(repeatCount - listLimit, " more report listed again", " more reports listed again"));

    const std::size_t warningCount = result.warnings.size();
    for (std::size_t i = 0; i < warningCount && i < listLimit; ++i)
    {
        const BatchWarning& warning = result.warnings[i];
        const std::size_t places = warning.examples.empty() ? 1 : warning.examples.size();
        for (std::size_t example = 0; example < places; ++example)
        {
            SummaryItem item = Phrase(Kind::Warning, {}, warning.path);
            item.warning = warning;
            item.example = example;
            summary.warnings.push_back(std::move(item));
        }
        if (std::string more = BatchWarningMoreText(warning); !more.empty())
            summary.warnings.push_back(Phrase(Kind::More, std::move(more)));
    }
    const std::size_t notListed = (warningCount > listLimit ? warningCount - listLimit : 0) + result.warningsNotKept;
    if (notListed > 0)
        summary.warnings.push_back(More(notListed, " more warning", " more warnings"));
    return summary;
}

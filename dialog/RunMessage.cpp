// The words of a run's result for a message box, from the run's summary, whose words the
// command line prints too. The text is for reading at a glance: the completion line, what was
// produced, and at most kMessageListLimit problems and notes, each with its path shortened in
// the middle so that a narrow box never hides a file's name. The details, when there are any,
// hold every line with its whole path, to be read or copied in full.
#include "dialog/RunMessage.h"

#include "platform/PathSeparator.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr std::string_view kEllipsis = "...";
constexpr std::size_t kShownHeadLimit = 24;

// A UTF-8 continuation byte: no character starts there. (Single-byte code pages have no
// such bytes in file names that matter here; the rule only ever moves a cut earlier.)
bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string CountOf(std::size_t count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The sentence with its first letter a capital, as a line of its own.
std::string Capitalised(std::string text)
{
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return text;
}

// The item's words with its path shortened, as the message's text shows them.
std::string ShownWords(const SummaryItem& item)
{
    return item.Words(ShownPath(item.path));
}

// An item of the list, shortened for the text and whole for the details.
void AddItem(std::vector<std::string>& lines, std::vector<std::string>& fullLines, const SummaryItem& item)
{
    lines.push_back(ShownWords(item));
    fullLines.push_back(item.Words());
}
} // namespace

std::string ShownPath(std::string_view path)
{
    if (path.size() <= kShownPathLimit)
        return std::string(path);
    std::size_t tailStart = path.size();
    while (tailStart > 0 && !IsPathSeparator(path[tailStart - 1]))
        --tailStart;
    if (tailStart == 0)
        return std::string(path); // a bare name is shown whole
    --tailStart;                  // the tail begins with its separator
    const std::size_t tailBudget = kShownPathLimit - kShownHeadLimit - kEllipsis.size();
    for (std::size_t before = tailStart; before > 0; --before)
    {
        if (IsPathSeparator(path[before - 1]) && path.size() - (before - 1) <= tailBudget)
            tailStart = before - 1;
        else if (path.size() - (before - 1) > tailBudget)
            break;
    }

    std::size_t headEnd = 0;
    for (std::size_t i = 1; i <= kShownHeadLimit && i < path.size(); ++i)
    {
        if (IsPathSeparator(path[i - 1]))
            headEnd = i;
    }
    if (headEnd == 0)
    {
        headEnd = kShownHeadLimit;
        while (headEnd > 0 && IsContinuationByte(path[headEnd]))
            --headEnd;
    }
    if (headEnd >= tailStart)
        return std::string(path);
    std::string shown(path.substr(0, headEnd));
    shown += kEllipsis;
    shown += path.substr(tailStart);
    return shown;
}

std::string ProgressText(std::size_t done, std::size_t total)
{
    return std::to_string(done) + " of " + CountOf(total, "report", "reports");
}

DialogMessage MessageOfRun(const BatchResult& result)
{
    const BatchSummary summary = ComposeSummary(result, kSummaryNoLimit);
    DialogMessage message;
    message.caption = kStatusCaption;
    // Only a run that put a new import file in place without a doubt completed. One with
    // failures or warnings names them first; one that ended otherwise says what became of the
    // folder; one refused before it converted anything (no folder, another run in the folder)
    // starts with its problem.
    if (result.interrupted)
        message.text = std::string(kCancelledText) + "\nCancelled after " +
                       ProgressText(result.reportsConverted, result.reportsListed) + " had been converted";
    else if (summary.completion)
        message.text = kCompletionText; // never for a run that wrote nothing
    else if (summary.headline)
        message.text = summary.headline->Words();

    // What was produced, in the words the command line uses, with the import file's path
    // shortened so that its name stays in sight.
    if (summary.outcome)
        message.text += (message.text.empty() ? "" : "\n") + Capitalised(ShownWords(*summary.outcome));
    else if (result.interrupted)
        message.text += "\n" + Capitalised(std::string(kNothingChangedText));

    std::vector<std::string> lines;
    std::vector<std::string> fullLines;
    bool problems = false;
    for (const SummaryItem& problem : summary.problems)
    {
        if (problem.problem && problem.problem->kind == BatchProblem::Kind::Interrupted)
            continue; // the first line says so already
        problems = true;
        AddItem(lines, fullLines, problem);
    }
    // Notes of reports speak of the records in the import file; a cancelled run wrote none, and
    // keeps only the notes of the leftovers it removed and of its history. They follow the reports' order.
    std::vector<const SummaryItem*> inReportOrder;
    for (const SummaryItem& note : summary.notes)
    {
        if (!result.interrupted || note.kind == SummaryItem::Kind::LeftoversRemoved ||
            note.kind == SummaryItem::Kind::History)
            inReportOrder.push_back(&note);
    }
    const bool notes = !inReportOrder.empty();
    if (notes)
    {
        std::stable_sort(inReportOrder.begin(), inReportOrder.end(),
                         [](const SummaryItem* a, const SummaryItem* b) { return a->report < b->report; });
        for (const SummaryItem* note : inReportOrder)
            AddItem(lines, fullLines, *note);
    }
    // Warnings are doubts about the records written; a cancelled run wrote none.
    const bool warnings = !result.interrupted && !summary.warnings.empty();
    if (warnings)
    {
        for (const SummaryItem& warning : summary.warnings)
        {
            lines.push_back("Warning: " + ShownWords(warning));
            fullLines.push_back("Warning: " + warning.Words());
        }
    }
    AppendList(message, lines, fullLines);
    message.text = Capitalised(std::move(message.text)); // a refused run starts with its problem

    if (problems || warnings)
        message.icon = MessageIcon::Warning;
    else if (notes || result.interrupted)
        message.icon = MessageIcon::Information;
    return message;
}

DialogMessage MessageOfFailedRun(std::string_view reason)
{
    DialogMessage message;
    message.caption = kStatusCaption;
    message.text = "The run stopped: ";
    message.text += reason;
    message.icon = MessageIcon::Warning;
    return message;
}

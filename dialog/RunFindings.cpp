// The findings window's words. A report's findings are its own problem and warnings, matched
// by its path (a file listed twice is one entry, with the warning that says so); what names no
// listed report (the database folder, the tool's own files passed over, leftovers, the run
// log) is the run's. Each finding is said in the words the run's message uses, the report's
// file name standing for its path, since its heading names the path.
#include "dialog/RunFindings.h"

#include "batch/BatchSummary.h"
#include "codec/IsoTime.h"
#include "platform/MachineTime.h"
#include "platform/PathSeparator.h"
#include "runlog/RunHistory.h"

#include <algorithm>
#include <map>
#include <utility>

namespace
{
// Only a count of exactly 1 takes the singular: 0 gives "0 records".
std::string Counted(std::int64_t count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The file time goes to Unix seconds first and then to this machine's local time, which is what
// the user reads.
std::string FileTimeText(std::int64_t systemTime)
{
    return ShortTime(Iso8601(LocalTimeAt(UnixSecondsOfFileTime(systemTime))));
}

/// The headline of a run that found nothing to say but waits for the decision all the same.
std::string CleanHeadline(const BatchResult& result)
{
    return Counted(static_cast<std::int64_t>(result.reportsConverted), "report", "reports") + " converted (" +
           Counted(result.recordsConverted, "record", "records") + ")";
}
} // namespace

std::string_view RankHeading(FindingsRank rank)
{
    switch (rank)
    {
    case FindingsRank::Failed:
        return "Could not be converted";
    case FindingsRank::Warned:
        return "Converted with warnings";
    case FindingsRank::Fine:
        return "Converted";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

std::string WaitingImportText(const WaitingImport& waiting)
{
    if (!waiting.present)
        return "No QASTOR11.TMP waits in the report folder; Replace writes it.";
    std::string text = "QASTOR11.TMP waits for the database: ";
    if (waiting.logged)
    {
        // A negative count leaves the records out: with -1 and 3 reports the text goes straight to
        // "3 reports, written ...", while 0 still says "0 records of".
        if (waiting.records >= 0)
            text += Counted(waiting.records, "record", "records") + " of ";
        text += Counted(static_cast<std::int64_t>(waiting.loggedReports), "report", "reports") + ", written " +
                ShortTime(waiting.loggedTime) + " by " + (waiting.loggedUser.empty() ? "?" : waiting.loggedUser);
        if (!waiting.loggedHost.empty())
            text += " on " + waiting.loggedHost;
        return text + " (" + Counted(static_cast<std::int64_t>(waiting.bytes), "byte", "bytes") + ").";
    }
    return text + "not written by a run on record; " +
           Counted(static_cast<std::int64_t>(waiting.bytes), "byte", "bytes") + ", changed " +
           FileTimeText(waiting.modifiedTime) + ".";
}

// Builds the text from the run's lines first, then one block per rank. Each block picks its
// reports by rank, so the text doesn't depend on the reports being sorted.
std::string RunFindings::Text() const
{
    std::string text;
    const auto line = [&text](std::string_view indent, std::string_view words) {
        text += indent;
        text += words;
        text += '\n';
    };
    if (!runLines.empty())
    {
        line("", "The run");
        for (const std::string& words : runLines)
            line("    ", words);
    }
    for (const FindingsRank rank : {FindingsRank::Failed, FindingsRank::Warned, FindingsRank::Fine})
    {
        // Counted ahead of the block because the heading carries the number, and a rank without
        // reports gets no heading.
        const auto count = std::count_if(reports.begin(), reports.end(),
                                         [rank](const FindingsReport& report) { return report.rank == rank; });
        if (count == 0)
            continue;
        line("", std::string(RankHeading(rank)) + " (" + std::to_string(count) + ")");
        for (const FindingsReport& report : reports)
        {
            if (report.rank != rank)
                continue;
            std::string heading = VisiblePath(report.path);
            if (rank != FindingsRank::Failed)
                heading += " (" + Counted(report.records, "record", "records") + ")";
            line("    ", heading);
            for (const std::string& words : report.lines)
                line("        ", words);
        }
    }
    // Every line ends in a newline, so the last one is dropped; the check is needed because
    // pop_back on an empty string is undefined.
    if (!text.empty())
        text.pop_back();
    return text;
}

// Reports come first, since they fill the path lookup that decides whether a warning belongs to an
// entry or to the run. Sorting has to wait until the lookup is no longer used.
RunFindings ComposeFindings(const BatchResult& result)
{
    RunFindings findings;
    const BatchSummary summary = ComposeSummary(result, kSummaryNoLimit);
    findings.headline = summary.headline ? summary.headline->Words() : CleanHeadline(result);

    // One entry a listed path, in the order the paths first come.
    std::map<std::string, std::size_t> entryOf;
    // Marks the problems a report has claimed; those left unmarked become lines of the run.
    std::vector<bool> problemOfReport(result.problems.size(), false);
    for (std::size_t i = 0; i < result.reports.size(); ++i)
    {
        const ReportResult& report = result.reports[i];
        // Skipped before its problem could be marked, so a problem of a passed-over report is told
        // among the run's lines.
        if (report.passedOver)
            continue;
        const std::string path = result.ReportPath(i);
        // The index stored is the one the new entry is about to get. For a path seen before, the
        // old index comes back and nothing is added: paths a, b, a give entries 0 and 1, and the
        // third report adds its records and lines to entry 0.
        const auto [at, added] = entryOf.try_emplace(path, findings.reports.size());
        if (added)
            findings.reports.push_back({FindingsRank::Fine, path, 0, {}});
        FindingsReport& entry = findings.reports[at->second];
        entry.records += report.dim2Records;
        const std::string_view name = FileNameOf(path);
        if (report.problem && *report.problem < result.problems.size())
        {
            problemOfReport[*report.problem] = true;
            entry.rank = FindingsRank::Failed;
            entry.lines.push_back(BatchProblemText(result.problems[*report.problem], name));
        }
        else if (!report.converted)
            entry.rank = FindingsRank::Failed;
        // Only a Fine entry drops to Warned here, so a failed report stays failed although it
        // gains the line.
        if (report.HeldNoMeasurementData())
        {
            entry.lines.push_back("no measurement data: it gives no record");
            if (entry.rank == FindingsRank::Fine)
                entry.rank = FindingsRank::Warned;
        }
    }
    for (std::size_t i = 0; i < result.problems.size(); ++i)
    {
        if (!problemOfReport[i])
            findings.runLines.push_back(BatchProblemText(result.problems[i]));
    }
    for (const BatchWarning& warning : result.warnings)
    {
        // The path must equal the report's path character for character; another spelling of it
        // sends the warning to the run.
        const auto at = entryOf.find(warning.path);
        if (at == entryOf.end())
        {
            for (std::string& words : BatchWarningLines(warning))
                findings.runLines.push_back(std::move(words));
            continue;
        }
        FindingsReport& entry = findings.reports[at->second];
        const std::string_view name = FileNameOf(warning.path);
        // A warning without examples still gets one line, from example 0; one with three examples
        // gets three.
        const std::size_t places = std::max<std::size_t>(warning.examples.size(), 1);
        for (std::size_t example = 0; example < places; ++example)
            entry.lines.push_back(BatchWarningText(warning, example, name));
        if (std::string more = BatchWarningMoreText(warning); !more.empty())
            entry.lines.push_back(std::move(more));
        if (entry.rank == FindingsRank::Fine)
            entry.rank = FindingsRank::Warned;
    }
    // These are known only as a number, with no path to match, so they can't go to an entry.
    if (result.warningsNotKept > 0)
        findings.runLines.push_back(
            "and " + Counted(static_cast<std::int64_t>(result.warningsNotKept), "more warning", "more warnings") +
            ", counted but not kept");
    for (const SummaryItem& note : summary.notes)
    {
        // Notes of other kinds are left out of the findings.
        if (note.kind == SummaryItem::Kind::PassedOver || note.kind == SummaryItem::Kind::LeftoversRemoved ||
            note.kind == SummaryItem::Kind::History)
            findings.runLines.push_back(note.Words());
    }
    // Positions in entryOf are wrong from here on. The sort follows the enumerators' values, and
    // being stable it keeps the reports of one rank in the order their paths first came.
    std::stable_sort(findings.reports.begin(), findings.reports.end(),
                     [](const FindingsReport& a, const FindingsReport& b) { return a.rank < b.rank; });
    findings.waiting = WaitingImportText(result.waiting);
    // Appending needs a waiting file to append to.
    findings.canAppend = result.waiting.present;
    return findings;
}

// The user-facing account of a batch run: completion, what was produced, problems and notes,
// each list cut at a limit and followed by a count of the rest so that a message box stays
// readable. The words are made here only; the front ends put them together.
#include "batch/BatchSummary.h"

#include "batch/ImportLocation.h"
#include "runlog/RunHistory.h"

#include <cstdint>
#include <iterator>
#include <utility>

namespace
{
using Kind = SummaryItem::Kind;

// Leaves `problem` and `warning` unset, so Words joins before, path and after for the item. A
// caller that sets one of the two afterwards switches the item to the words made from that value.
SummaryItem Phrase(Kind kind, std::string before, std::string path = {}, std::string after = {})
{
    SummaryItem item;
    item.kind = kind;
    item.before = std::move(before);
    item.path = std::move(path);
    item.after = std::move(after);
    return item;
}

// The callers' words bring their own leading space, unlike those given to Counted: More(3, " more
// problem", " more problems") gives "and 3 more problems".
SummaryItem More(std::size_t count, const char* one, const char* many)
{
    return Phrase(Kind::More, "and " + std::to_string(count) + (count == 1 ? one : many));
}

/// "1 report", "3 reports".
std::string Counted(std::int64_t count, const char* one, const char* many)
{
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

// Takes container sizes. The cast picks the signed overload; without it the call would come back
// to this function and never end.
std::string Counted(std::size_t count, const char* one, const char* many)
{
    return Counted(static_cast<std::int64_t>(count), one, many);
}

/// "823 bytes", "2.9 GB": below 1000 bytes exact, above in the largest decimal unit that keeps
/// the number below 1000, rounded to one decimal.
std::string SizeText(std::uint64_t bytes)
{
    // The index runs in step with `scale` in the code below: KB goes with 1000, EB with 10^18.
    // That is the last power of 1000 that fits 64 bits, so a further unit would make `scale`
    // overflow.
    constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    // The smallest unit here is KB, so 823 would come out as "0.8 KB"; small counts are given
    // exactly instead.
    if (bytes < 1000)
        return Counted(static_cast<std::int64_t>(bytes), "byte", "bytes");
    std::uint64_t scale = 1000;
    std::size_t unit = 0;
    // The size in tenths of the current unit, rounded half up. The remainder is compared with half
    // a tenth instead of adding that half to `bytes` first, since the sum could wrap for sizes
    // near the 64-bit limit.
    const auto tenths = [&] { return bytes / (scale / 10) + (bytes % (scale / 10) >= scale / 20 ? 1 : 0); };
    // 10000 tenths are 1000.0, so the rounded value decides the step to the next unit. 999949
    // bytes give 9999 tenths and stay "999.9 KB"; 999950 round up to 10000, move on to MB and come
    // out as "1.0 MB". Testing the unrounded size would print "1000.0 KB". The second condition
    // keeps `unit` inside the table.
    while (tenths() >= 10000 && unit + 1 < std::size(kUnits))
    {
        scale *= 1000;
        ++unit;
    }
    const std::uint64_t shown = tenths();
    return std::to_string(shown / 10) + '.' + std::to_string(shown % 10) + ' ' + kUnits[unit];
}

/// "823 bytes", "2.9 GB (2936012800 bytes)".
std::string FreedText(std::uint64_t bytes)
{
    // Below 1000 SizeText is already exact, and the bracket would only say the same number again.
    if (bytes < 1000)
        return SizeText(bytes);
    return SizeText(bytes) + " (" + std::to_string(bytes) + " bytes)";
}

// The order of the tests matters: a written import file settles the outcome, then a cancelled run,
// then a run whose reports gave no record, and only then does the state of the old import file
// choose the words.
std::optional<SummaryItem> OutcomeOf(const BatchResult& result)
{
    const std::string backup = kBackupFileName;
    if (result.importWritten)
    {
        // Built up piece by piece, each piece present only when it has something to tell. A run
        // that was not appended, with 41 records, one failed report and two warnings, gives " (41
        // records); 1 report failed; 2 warnings".
        std::string after = " (" +
                            Counted(result.dim2Records, result.appended ? "new record" : "record",
                                    result.appended ? "new records" : "records") +
                            ')';
        if (result.reportsFailed > 0)
            after += "; " + Counted(result.reportsFailed, "report", "reports") + " failed";
        if (const std::int64_t warnings = WarningPlacesOf(result); warnings > 0)
            after += "; " + Counted(warnings, "warning", "warnings");
        if (result.oldImport == OldImportFile::KeptAsBackup)
            after += result.appended ? "; the import file as it was is kept as " + backup
                                     : "; the previous import file is kept as " + backup;
        // The import path goes in as the item's path and not into the words, so that a front end
        // can put a shortened form in its place.
        return Phrase(Kind::Outcome,
                      Counted(result.reportsConverted, "report", "reports") +
                          (result.appended ? " converted and added to " : " converted into "),
                      result.importPath, std::move(after));
    }
    // Tested before the old import file is looked at, so a cancelled run gets one of these two
    // texts whatever `oldImport` says. Records already converted select the text that says they
    // were not placed.
    if (result.cancelled)
        return Phrase(Kind::Outcome, std::string(result.recordsConverted > 0 ? kNotPlacedText : kNothingChangedText));
    // Holds only for a run that was neither interrupted nor stopped and that converted at least
    // one report. Otherwise the missing records have another cause, and the switch below gives
    // words that do not blame the reports.
    if (result.oldImport != OldImportFile::NotTouched && !result.interrupted && !result.stopped &&
        result.recordsConverted == 0 && result.dim2Records == 0 && result.reportsConverted > 0)
        return Phrase(Kind::Outcome, std::string(kNoRecordText));

    switch (result.oldImport)
    {
    case OldImportFile::NotTouched:
        // Leaves the switch and returns no item: for a run that did not get as far as the import
        // file, the summary has no outcome line.
        break;
    case OldImportFile::Unchanged:
    case OldImportFile::NoneThere:
        return Phrase(Kind::Outcome, std::string(kNothingChangedText));
    case OldImportFile::KeptAsBackup:
        return Phrase(Kind::Outcome, "no new import file was written; the previous import file is now " + backup);
    case OldImportFile::Restored:
        return Phrase(Kind::Outcome, "no new import file was written; QASTOR11.TMP is as it was, but the backup of "
                                     "the run before it is gone");
    }
    return std::nullopt;
}

/// "': it is the import file itself", the words after the path of a file passed over.
std::string ReasonOf(const BatchProblem& own)
{
    // The problem's own words, "cannot convert report 'X': it is the import file itself",
    // give the reason.
    const std::string text = BatchProblemText(own, "");
    // The text was made with an empty path, so a path that itself contains ": " cannot be taken
    // for the start of the reason.
    const std::size_t reason = text.find(": ");
    // Starts with the quote that closes the one the callers open in "passed over '". The cut keeps
    // the colon, and a text without ": " leaves just the closing quote.
    return "'" + (reason == std::string::npos ? std::string() : text.substr(reason));
}

/// The first line of a run that did not go through cleanly: what failed and what is in doubt,
/// before what was produced. None for a run refused before it converted anything.
std::optional<SummaryItem> HeadlineOf(const BatchResult& result)
{
    // An interrupted run gets no headline even when reports failed in it; the problem list and the
    // outcome have to tell what happened.
    if (result.interrupted || result.reports.empty())
        return std::nullopt;
    const std::int64_t places = WarningPlacesOf(result);
    const std::string warnings = Counted(places, "warning", "warnings");
    // Failures outrank warnings, which then follow in the same line: "2 of 8 reports could not be
    // converted; 3 warnings". The total is the number of reports listed, not the number tried.
    if (result.reportsFailed > 0)
    {
        std::string words = std::to_string(result.reportsFailed) + " of " +
                            Counted(result.reportsListed, "report", "reports") + " could not be converted";
        if (places > 0)
            words += "; " + warnings;
        return Phrase(Kind::Headline, std::move(words));
    }
    // Without a written import file "Converted with" would claim a result that is not there, so
    // the warnings are only "Found".
    if (places > 0)
        return Phrase(Kind::Headline, (result.importWritten ? "Converted with " : "Found ") + warnings);
    // Reached when no report failed and no warning was counted, so what is left are problems that
    // show in neither count.
    if (!result.problems.empty())
        return Phrase(Kind::Headline, "The run met " + Counted(result.problems.size(), "problem", "problems"));
    // With no failure, warning or problem there is no headline. If ComposeSummary denied the run
    // its completion as well, for instance because it wrote no record, the outcome is the first
    // line of the text.
    return std::nullopt;
}

/// What the run has to say of its line in the run log: nothing when it went in as it should.
void AddHistoryNotes(const RunHistoryNote& history, std::vector<SummaryItem>& notes)
{
    // Without a log path there is no history to speak of, and the notes below all name that path.
    if (history.logPath.empty())
        return;
    // This concerns an earlier run, not the present one: its line was missing from the log and has
    // been added now. `settledPlaced` tells whether that run had got its import file into place
    // before it ended.
    if (!history.settledRun.empty())
        notes.push_back(Phrase(Kind::History,
                               "the run of " + ShortTime(history.settledRun) +
                                   (history.settledPlaced
                                        ? " had put its import file in place but ended before the history '"
                                        : " ended before it put its import file in place and before the history '"),
                               history.logPath, "' learnt of it; its line is written now"));
    if (history.damagedLines > 0)
        notes.push_back(Phrase(Kind::History, "the history '", history.logPath,
                               history.damagedLines == 1 ? std::string("' ends in a damaged line; it is passed over")
                                                         : "' ends in " + std::to_string(history.damagedLines) +
                                                               " damaged lines; they are passed over"));
    if (history.lastLineCut)
        notes.push_back(Phrase(Kind::History, "the last line of the history '", history.logPath,
                               "' was cut short by a run that ended while writing it; it is passed over"));
    // A read error does not rule out that the line was written. Without a written line the history
    // counts as unread and earlier conversions "are not known"; with one it was just not read to
    // its end, and they "may not be known".
    if (history.readError && !history.written)
        notes.push_back(Phrase(Kind::History, "the history '", history.logPath,
                               "' could not be read: " + SystemReasonText(history.readError) +
                                   "; reports converted before are not known"));
    else if (history.readError)
        notes.push_back(Phrase(Kind::History, "the history '", history.logPath,
                               "' could not be read through: " + SystemReasonText(history.readError) +
                                   "; reports converted before may not be known"));
    // The two cases in which the file was left as it is return at once. Their note already says
    // why nothing was written, so the general write error below must not add a second one.
    switch (history.left)
    {
    case RunHistoryNote::Left::Foreign:
        notes.push_back(
            Phrase(Kind::History, "the history '", history.logPath,
                   "' could not be written: it is another program's file (line " + std::to_string(history.foreignLine) +
                       ", its first line with text, is no line of this program's), and it is left as it is"));
        return;
    case RunHistoryNote::Left::NotRegular:
        notes.push_back(Phrase(Kind::History, "the history '", history.logPath,
                               "' could not be written: it is not a regular file, and it is left as it is"));
        return;
    case RunHistoryNote::Left::No:
        break;
    }
    if (history.writeError)
        notes.push_back(Phrase(Kind::History, "the history '", history.logPath,
                               "' could not be written: " + SystemReasonText(history.writeError)));
}

/// Adds the note unless listLimit notes of its kind are there already; counts every one.
void AddNote(std::vector<SummaryItem>& notes, std::size_t& count, std::size_t listLimit, SummaryItem note)
{
    // The caller keeps a counter for each kind because `notes` holds several kinds together, so
    // its size says nothing about how many of one kind are there.
    if (count < listLimit)
        notes.push_back(std::move(note));
    // Goes on past the limit so that the caller can work out the rest: 23 notes at a limit of 20
    // leave 3 for its "and 3 more" line.
    ++count;
}
} // namespace

// Gives the words of a PassedOver item as one string. The path is made visible here because no
// SummaryItem::Words follows to do it.
std::string PassedOverText(const BatchProblem& own)
{
    return "passed over '" + VisiblePath(own.path) + ReasonOf(own);
}

// A held problem or warning comes first, and `before` and `after` are then ignored. Its text is
// made anew at each call with `shownPath`, so a shortened path works for these items just as for
// plain ones.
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
    // Pointers spare copying the items. They stay valid because this const method changes none of
    // the lists they point into.
    std::vector<const SummaryItem*> items;
    // The order of this list and of the next one is the order of the lines. A new member of
    // BatchSummary stays out of the text until it is added to one of them.
    for (const std::optional<SummaryItem>* single : {&completion, &headline, &outcome})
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
        // The line break goes between items only, so the text does not end in one, and a summary
        // without items gives an empty string.
        if (!text.empty())
            text += '\n';
        text += item->Words();
    }
    return text;
}

// A run gets either a completion or the chance of a headline, not both. The notes appear in the
// order they are added here, so moving a block moves its lines in the output.
BatchSummary ComposeSummary(const BatchResult& result, std::size_t listLimit)
{
    BatchSummary summary;
    // A run that wrote no record, or one with doubts, is no completion, whatever else it did.
    if (result.Clean() && result.importWritten && result.dim2Records > 0)
        summary.completion = Phrase(Kind::Completion, std::string(kCompletionText));
    else
        summary.headline = HeadlineOf(result);
    summary.outcome = OutcomeOf(result);
    if (result.stopCameLate)
        summary.notes.push_back(Phrase(Kind::StopCameLate, std::string(kStopCameLateText)));
    if (result.leftoversRemoved > 0)
        summary.notes.push_back(
            Phrase(Kind::LeftoversRemoved,
                   "removed " + Counted(result.leftoversRemoved, "unfinished import file", "unfinished import files") +
                       " of runs that ended early, which freed " + FreedText(result.leftoverBytes)));
    // Counted apart from the removed ones, and without a freed size, because the space is not free
    // while another program holds the files open.
    if (result.leftoversHeld > 0)
        summary.notes.push_back(
            Phrase(Kind::LeftoversRemoved,
                   "deleted " + Counted(result.leftoversHeld, "unfinished import file", "unfinished import files") +
                       " of runs that ended early that another program still holds open; the system removes them "
                       "when it lets go"));
    for (const std::string& path : result.leftoversLeftAlone)
        summary.notes.push_back(
            Phrase(Kind::LeftoversRemoved, "a file named like an unfinished import file was left alone: ", path));
    AddHistoryNotes(result.history, summary.notes);
    if (result.reading.IsWorthTelling())
    {
        const std::string words = "the reports were read with " + ReadingInForceText(result.reading);
        // The station file goes in as the item's path so that it can be shortened. Without one the
        // item has no path, and the words stand alone.
        if (result.reading.stationFile.empty())
            summary.notes.push_back(Phrase(Kind::Reading, words));
        else
            summary.notes.push_back(
                Phrase(Kind::Reading, words + "; the station file is '", result.reading.stationFile, "'"));
    }

    const std::size_t problemCount = result.problems.size();
    for (std::size_t i = 0; i < problemCount && i < listLimit; ++i)
    {
        // The path is stored beside the problem because Words() hands it to BatchProblemText.
        // `before` stays empty since it would not be used.
        SummaryItem item = Phrase(Kind::Problem, {}, result.problems[i].path);
        item.problem = result.problems[i];
        summary.problems.push_back(std::move(item));
    }
    // 23 problems at a limit of 20 give "and 3 more problems". With kSummaryNoLimit this cannot
    // hold, so no such line appears.
    if (problemCount > listLimit)
        summary.problems.push_back(More(problemCount - listLimit, " more problem", " more problems"));

    // Keeps the report's index beside its path, so that a front end can find the report in the
    // run's list again.
    const auto note = [&](Kind kind, std::size_t report, std::string before, std::string after) {
        SummaryItem item = Phrase(kind, std::move(before), result.ReportPath(report), std::move(after));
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

    // A counter of its own, so reports without measurement data do not use up the places of the
    // files passed over.
    std::size_t passedCount = 0;
    for (const BatchProblem& own : result.passedOver)
        AddNote(summary.notes, passedCount, listLimit,
                Phrase(Kind::PassedOver, "passed over '", own.path, ReasonOf(own)));
    if (passedCount > listLimit)
        summary.notes.push_back(More(passedCount - listLimit, " more file of the tool's own passed over",
                                     " more files of the tool's own passed over"));

    const std::size_t warningCount = result.warnings.size();
    // The limit counts warnings, not lines: one warning with three examples adds three items, and
    // possibly a fourth for its rest.
    for (std::size_t i = 0; i < warningCount && i < listLimit; ++i)
    {
        const BatchWarning& warning = result.warnings[i];
        // A warning without examples still gets one item. Its index 0 is then past the end, which
        // BatchWarningText answers with an empty example.
        const std::size_t places = warning.examples.empty() ? 1 : warning.examples.size();
        for (std::size_t example = 0; example < places; ++example)
        {
            SummaryItem item = Phrase(Kind::Warning, {}, warning.path);
            // The item holds a copy of the whole warning, so the summary can be used after
            // `result` is gone.
            item.warning = warning;
            item.example = example;
            summary.warnings.push_back(std::move(item));
        }
        if (std::string more = BatchWarningMoreText(warning); !more.empty())
            summary.warnings.push_back(Phrase(Kind::More, std::move(more)));
    }
    // The second condition brings the closing line even when all the kept warnings fit the limit,
    // because the run counted some that are not in `result.warnings`.
    if (warningCount > listLimit || result.warningsNotKept > 0)
    {
        // The places of the warnings not listed, so that the lines and the counts add up to
        // the run's count.
        std::int64_t listed = 0;
        // WarningPlaces covers a warning's example lines together with its "and N more" line. If
        // the run counts 30 places and the listed warnings stand for 27, the last line reads "and
        // 3 more warnings in the reports that are not listed here".
        for (std::size_t i = 0; i < warningCount && i < listLimit; ++i)
            listed += WarningPlaces(result.warnings[i]);
        const std::int64_t notListed = WarningPlacesOf(result) - listed;
        if (notListed > 0)
            summary.warnings.push_back(Phrase(Kind::More, "and " + Counted(notListed, "more warning", "more warnings") +
                                                              " in the reports that are not listed here"));
    }
    return summary;
}

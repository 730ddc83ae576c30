// The command line's --history: the folder's run log read once, in pieces, and printed newest
// run first.
#include "cli/HistoryCommand.h"

#include "batch/BatchProblem.h"
#include "batch/ImportLocation.h"
#include "cli/BatchCli.h"
#include "platform/Files.h"
#include "platform/PathSeparator.h"
#include "platform/ReportFile.h"
#include "runlog/KeptFilesTrail.h"
#include "runlog/RunHistory.h"
#include "runlog/RunLogEntry.h"
#include "runlog/RunLogLines.h"
#include "runlog/RunLogPlacing.h"

#include <variant>
#include <vector>

namespace
{
/// What the line of the file a run replaced says of the run that made it.
struct ShownRun
{
    std::string time;
    std::int64_t records = 0;
    std::string restored; ///< the kept file a restoring run put back
};

/// "  replaced the import file of 2027-01-03 19:41 (6 records), kept as QASTOR11.TMP.previous".
std::string ReplacedLine(const ReplacedImport& replaced, const std::vector<ShownRun>& runs, const std::string& folder)
{
    std::string line = "  replaced ";
    if (replaced.placedBy && *replaced.placedBy < runs.size())
    {
        const ShownRun& made = runs[*replaced.placedBy];
        line += "the import file of " + ShortTime(made.time) + " (" + std::to_string(made.records) +
                (made.records == 1 ? " record)" : " records)");
    }
    else
        line += "an import file from before the history";
    // The log says where it went; the folder says whether it is still there.
    if (!replaced.keptAs.empty() && FactsOfPath(folder + replaced.keptAs).kind == FileKind::Regular)
        line += ", kept as " + VisiblePath(replaced.keptAs);
    else
        line += ", no longer kept";
    return line;
}

/// What the report folder itself is, looked at without its trailing separators (a root
/// folder, "/" or "C:\\", as it is).
FileKind KindOfFolder(std::string folder)
{
    while (folder.size() > 1 && IsPathSeparator(folder.back()) && !IsDriveAlone(folder.substr(0, folder.size() - 1)))
        folder.pop_back();
    return KindOfPath(folder);
}
} // namespace

int ShowRunHistory(const std::string& folder, bool json, std::ostream& out, std::ostream& err)
{
    BatchRequest request;
    request.reportFolder = folder;
    const std::variant<ImportLocation, BatchProblem> location = ResolveImportLocation(request);
    if (const BatchProblem* problem = std::get_if<BatchProblem>(&location))
    {
        err << kBatchProgramName << ": " << BatchProblemText(*problem) << '\n' << std::flush;
        return 1;
    }
    const std::string& logPath = std::get<ImportLocation>(location).runLogPath;
    const std::string shown = "'" + VisiblePath(logPath) + "'";

    CReportFile log(nullptr);
    const CReportFile::Opening opening = log.Open(logPath);
    if (opening.opened == CReportFile::Opened::Failed && NothingAtPath(opening.error))
    {
        // No log in a folder that exists: no run yet. A folder that is not there at all is a
        // mistyped name, which must not read as a history that is merely empty.
        const std::string& reportFolder = std::get<ImportLocation>(location).reportFolder;
        if (const FileKind kind = KindOfFolder(reportFolder); kind != FileKind::Folder)
        {
            err << kBatchProgramName << ": cannot read the history of '" << VisiblePath(reportFolder)
                << "': " << (kind == FileKind::Missing ? "the folder does not exist" : "it is not a folder") << '\n'
                << std::flush;
            return 1;
        }
        err << kBatchProgramName << ": no run is on record in " << shown << '\n' << std::flush;
        return 0;
    }
    if (opening.opened != CReportFile::Opened::Regular)
    {
        err << kBatchProgramName << ": cannot read the history " << shown << ": "
            << (opening.opened == CReportFile::Opened::Failed ? SystemReasonText(opening.error)
                                                              : std::string("it is not a regular file"))
            << '\n'
            << std::flush;
        return 1;
    }

    std::vector<std::string> shownLines;
    std::vector<ShownRun> runs; // what the line of each replaced file needs
    CKeptFilesTrail trail;
    std::size_t unreadable = 0;
    const RunLogLinesEnd end = ForEachRunLogBlock(log, [&](std::string_view block) {
        ForEachLineOfBlock(block, [&](std::string_view line) {
            const std::optional<RunLogEntry> entry = ParseRunLogLine(line);
            if (!entry)
            {
                // The line before a placement is no run: its run's own line follows it.
                if (!IsPlacingLine(line))
                    ++unreadable;
                return;
            }
            shownLines.push_back(json ? std::string(line) : HistoryLine(*entry));
            if (!json)
            {
                RunLogKeeping keeping = KeepingOfLine(line);
                trail.Run(*entry, keeping);
                runs.push_back({entry->time, RecordsOfRun(*entry), std::move(keeping.restored)});
            }
        });
    });
    const std::vector<std::optional<ReplacedImport>> replaced = trail.Replaced();
    for (std::size_t i = shownLines.size(); i-- > 0;)
    {
        out << shownLines[i] << '\n';
        if (i < runs.size() && !runs[i].restored.empty())
            out << "  put back " << VisiblePath(runs[i].restored) << '\n';
        if (i < replaced.size() && replaced[i])
            out << ReplacedLine(*replaced[i], runs, std::get<ImportLocation>(location).reportFolder) << '\n';
    }
    out << std::flush;

    if (shownLines.empty() && !end.error)
        err << kBatchProgramName << ": no run is on record in " << shown << '\n';
    if (unreadable > 0)
        err << kBatchProgramName << ": note: " << unreadable << (unreadable == 1 ? " line of " : " lines of ") << shown
            << " could not be read and " << (unreadable == 1 ? "is" : "are") << " not shown\n";
    if (end.lastLineCut)
        err << kBatchProgramName << ": note: the last line of " << shown
            << " was cut short (a run that ended while writing it) and is not shown\n";
    if (end.error)
        err << kBatchProgramName << ": cannot read the history " << shown
            << " to its end: " << SystemReasonText(end.error) << '\n';
    err << std::flush;
    if (!out)
        return 1;
    return end.error ? 1 : 0;
}

// The command line's --history: the folder's run log read once, in pieces, and printed newest
// run first.
#include "cli/HistoryCommand.h"

#include "batch/BatchProblem.h"
#include "batch/ImportChanges.h"
#include "batch/ImportLocation.h"
#include "cli/BatchCli.h"
#include "platform/Files.h"
#include "platform/PathSeparator.h"
#include "platform/ReportFile.h"
#include "runlog/RunHistory.h"
#include "runlog/RunLogEntry.h"
#include "runlog/RunLogLines.h"
#include "runlog/RunLogPlacing.h"

#include <variant>
#include <vector>

namespace
{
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

    const std::string& reportFolder = std::get<ImportLocation>(location).reportFolder;
    std::vector<std::string> shownLines;
    CImportChanges changes(reportFolder); // what the lines under each run need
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
                changes.Run(*entry, line);
        });
    });
    const std::vector<RunImportChange> changed = changes.Changes();
    for (std::size_t i = shownLines.size(); i-- > 0;)
    {
        out << shownLines[i] << '\n';
        if (i < changed.size() && !changed[i].putBack.empty())
            out << "  put back " << changed[i].putBack << '\n';
        if (i < changed.size() && !changed[i].replaced.empty())
            out << "  replaced " << changed[i].replaced << '\n';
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

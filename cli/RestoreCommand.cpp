// The command line's --restore, which is a run of its own: what it did, in the words of the
// converter's other endings.
#include "cli/RestoreCommand.h"

#include "batch/BatchProblem.h"
#include "cli/BatchCli.h"

// Problems are printed whether or not the restore succeeded; `placed` and the state of `out`
// decide the exit status.
int RunRestore(const RestoreRequest& request, std::ostream& out, std::ostream& err)
{
    const RestoreResult result = RestoreImport(request);
    for (const BatchProblem& problem : result.problems)
        err << kBatchProgramName << ": " << BatchProblemText(problem) << '\n';
    if (!result.history.settledRun.empty())
        err << kBatchProgramName << ": note: the run of " << result.history.settledRun
            << " ended before its line in the history was written; it is written now\n";
    if (!result.placed)
    {
        // Said when the path is known and the old import file had been touched; for one not
        // touched there is nothing to reassure about.
        if (!result.importPath.empty() && result.previous != OldImportFile::NotTouched)
            err << kBatchProgramName << ": the import file " << VisiblePath(result.importPath) << " is as it was\n";
        err << std::flush;
        return 1;
    }
    if (!result.history.written)
        err << kBatchProgramName << ": note: the history '" << VisiblePath(result.history.logPath)
            << "' could not be written\n";
    err << std::flush;
    out << RestoredText(VisiblePath(result.importPath), VisiblePath(request.keptPath), result.previous) << '\n'
        << std::flush;
    // The flush above brings a failed write to light before the stream is tested, so a lost
    // message gives 1 though the file was placed.
    return out ? 0 : 1;
}

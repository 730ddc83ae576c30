// The command line's --restore, which is a run of its own: what it did, in the words of the
// converter's other endings.
#include "cli/RestoreCommand.h"

#include "batch/BatchProblem.h"
#include "batch/ImportLocation.h"
#include "cli/BatchCli.h"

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
        if (!result.importPath.empty() && result.previous != OldImportFile::NotTouched)
            err << kBatchProgramName << ": the import file " << VisiblePath(result.importPath) << " is as it was\n";
        err << std::flush;
        return 1;
    }
    if (!result.history.written)
        err << kBatchProgramName << ": note: the history '" << VisiblePath(result.history.logPath)
            << "' could not be written\n";
    err << std::flush;
    out << VisiblePath(result.importPath) << " now holds the bytes of '" << VisiblePath(request.keptPath) << "'";
    if (result.previous == OldImportFile::KeptAsBackup)
        out << "; the import file it replaced is kept as " << kBackupFileName;
    out << '\n' << std::flush;
    return out ? 0 : 1;
}

// The batch run: one fresh import file for a list of reports. The old import file is removed
// first; if it cannot be, nothing is converted, since new records behind old ones would be
// imported twice. One converter serves the whole run, one report at a time, so memory does not
// grow with the reports. A report that cannot be opened or read to its end is noted and the run
// goes on; a fault of the import file itself stops the run at once and removes the incomplete
// file, since every later report would fail the same way.
#include "BatchRun.h"

#include "BatchProblem.h"
#include "ReportConverter.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace
{
enum class Removal
{
    Removed,
    NothingThere,
    Failed,
};

/// Removes the file at path. A directory in its place is never removed (the import file is a
/// file; removing an empty folder of that name would hide a mistake), and counts as a failure.
Removal RemoveImportFile(const std::string& path, int& errorNumber)
{
    std::error_code statusError;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, statusError);
    if (std::filesystem::is_directory(status))
    {
        errorNumber = static_cast<int>(std::errc::is_a_directory);
        return Removal::Failed;
    }
    errno = 0;
    if (std::remove(path.c_str()) == 0)
        return Removal::Removed;
    errorNumber = errno;
    // A missing file, or a missing folder on the way to it, leaves nothing to remove.
    if (errorNumber == ENOENT || errorNumber == ENOTDIR)
        return Removal::NothingThere;
    return Removal::Failed;
}

/// Reports are looked at before they are opened: opening a FIFO for reading blocks until a
/// writer comes, and a device such as /dev/zero never ends, so neither is opened. Regular
/// files, folders (which the converter cannot read and so counts as not opened) and missing
/// files go to the converter, which reports their fault itself.
bool IsSpecialFile(const std::string& path)
{
    std::error_code statusError;
    const std::filesystem::file_status status = std::filesystem::status(path, statusError);
    return !statusError && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
           !std::filesystem::is_directory(status);
}

/// The outcome of a report refused before it was opened.
ConvertOutcome RefusedReport()
{
    ConvertOutcome outcome;
    outcome.status = ConvertOutcome::Status::ReportOpenFailed;
    return outcome;
}

/// Keeps the problem's text in the run's list and, when it belongs to a report, with the report.
void Record(BatchResult& result, const BatchProblem& problem, ReportResult* report = nullptr)
{
    std::string text = BatchProblemText(problem);
    if (report != nullptr)
        report->problem = text;
    result.problems.push_back(std::move(text));
}
} // namespace

BatchResult ProcessReports(const BatchRequest& request, const BatchProgress& progress)
{
    BatchResult result;

    // Without a report folder the import file would land in the root folder.
    if (IsBlankFolder(request.reportFolder))
    {
        Record(result, {BatchProblem::Kind::NoReportFolder, {}, 0, BatchProblem::Consequence::None});
        return result;
    }
    result.importPath = MakeImportPath(request.reportFolder);

    int errorNumber = 0;
    if (RemoveImportFile(result.importPath, errorNumber) == Removal::Failed)
    {
        Record(result, {BatchProblem::Kind::OldImportNotRemoved, result.importPath, errorNumber,
                      BatchProblem::Consequence::NothingConverted});
        return result;
    }

    CReportConverter converter;
    converter.m_strDatabasePath = request.databaseFolder;
    converter.m_nVarName = request.naming == NamingChoice::FeatureName ? 1 : 0;

    const std::size_t total = request.reportPaths.size();
    result.reports.reserve(total);
    bool importExists = false; // some report of this run has created the import file
    for (std::size_t i = 0; i < total; ++i)
    {
        const std::string& reportPath = request.reportPaths[i];
        const bool special = IsSpecialFile(reportPath);
        const ConvertOutcome outcome =
            special ? RefusedReport() : converter.ConvertReport(reportPath, result.importPath);

        ReportResult& report = result.reports.emplace_back();
        report.reportPath = reportPath;
        report.dim2Records = outcome.dim2Records;

        BatchProblem::Kind importFault = BatchProblem::Kind::ImportNotWritten;
        bool stop = false;
        switch (outcome.status)
        {
        case ConvertOutcome::Status::Converted:
            report.converted = true;
            importExists = true;
            break;
        case ConvertOutcome::Status::ReportOpenFailed:
            Record(result, {special ? BatchProblem::Kind::ReportNotRegular : BatchProblem::Kind::ReportNotOpened,
                            reportPath, outcome.errorNumber, BatchProblem::Consequence::None},
                         &report);
            break;
        case ConvertOutcome::Status::ReportReadFailed:
            importExists = true;
            Record(result, {BatchProblem::Kind::ReportNotRead, reportPath, outcome.errorNumber,
                          outcome.dim2Records > 0 ? BatchProblem::Consequence::RecordsKept
                                                  : BatchProblem::Consequence::None},
                         &report);
            break;
        case ConvertOutcome::Status::ImportOpenFailed:
            importFault = importExists ? BatchProblem::Kind::ImportNotOpened : BatchProblem::Kind::ImportNotCreated;
            stop = true;
            break;
        case ConvertOutcome::Status::ImportWriteFailed:
            stop = true;
            break;
        }

        if (stop)
        {
            result.stopped = true;
            int removalError = 0;
            const Removal removal = RemoveImportFile(result.importPath, removalError);
            BatchProblem fault{importFault, result.importPath, outcome.errorNumber,
                               removal == Removal::Removed ? BatchProblem::Consequence::RunStoppedFileRemoved
                                                           : BatchProblem::Consequence::RunStopped};
            Record(result, fault, &report);
            if (removal == Removal::Failed)
                Record(result, {BatchProblem::Kind::IncompleteImportNotRemoved, result.importPath, removalError,
                              BatchProblem::Consequence::None});
        }

        if (progress)
            progress(i + 1, total);
        if (stop)
            break;
    }
    return result;
}

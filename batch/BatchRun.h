#pragma once

#include "batch/BatchProblem.h"
#include "batch/BatchWarning.h"
#include "convert/NamingChoice.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// A request to stop a run, set by whoever may end it early (the command line's signal handler,
/// the dialog's Cancel) from any thread or a signal handler. The run looks at it before each
/// report and at each read of a report; a stopped run removes its temporary file and writes no
/// import file.
using StopFlag = std::atomic<bool>;

/// True when `stop` is set and asks for the stop; a null flag never does.
inline bool StopRequested(const StopFlag* stop)
{
    return stop != nullptr && stop->load();
}

/// Everything one batch run needs, as plain values.
struct BatchRequest
{
    std::vector<std::string> reportPaths; ///< converted in this order
    std::string reportFolder;             ///< where QASTOR11.TMP is written
    std::string databaseFolder;           ///< named by the DIRECTORY line; empty leaves it out
    NamingChoice naming = NamingChoice::FeatureName;
    const StopFlag* stop = nullptr; ///< when set and true, the run stops at the next piece
};

/// What happened to one report of the run.
struct ReportResult
{
    std::string reportPath;
    bool converted = false;             ///< read to its end with every record written
    std::int64_t dim2Records = 0;       ///< 0 for a report that held no measurement data
    std::optional<std::size_t> problem; ///< index into BatchResult::problems when it failed
    bool listedBefore = false;          ///< the same file came earlier in the list; converted again

    /// True for a report that converted without a fault but gave no DIM2 record.
    bool HeldNoMeasurementData() const { return converted && dim2Records == 0; }
};

/// What became of the import file that the previous run left.
enum class OldImportFile
{
    NotTouched, ///< the run was refused before it looked (no folder, a bad folder name)
    NoneThere,  ///< there was none
    Removed,    ///< it was there and is gone
    Kept,       ///< it could not be removed, so nothing was converted
};

/// How many warnings a run keeps: however many reports it converts, its memory stays bounded.
inline constexpr std::size_t kWarningsKept = 200;

/// What a whole run did.
struct BatchResult
{
    std::string importPath;             ///< empty when the run had no report folder to write to
    std::vector<ReportResult> reports;  ///< one entry per report reached, in order
    std::vector<BatchProblem> problems; ///< every problem, in the order they occurred
    std::vector<BatchWarning> warnings; ///< the doubts about what was written, report by report,
                                        ///< the first kWarningsKept of them
    std::size_t warningsNotKept = 0;    ///< further warnings, only counted
    OldImportFile oldImport = OldImportFile::NotTouched;
    bool importWritten = false; ///< a new, complete import file stands at importPath
    bool stopped = false;       ///< a fault of the new import file stopped the run
    bool interrupted = false;   ///< the stop request ended the run

    std::size_t reportsListed = 0;    ///< reports in the request
    std::size_t reportsConverted = 0; ///< reports read to their end with every record written
    std::size_t reportsFailed = 0;    ///< reports with a problem of their own
    std::int64_t dim2Records = 0;     ///< DIM2 records in the new import file

    /// True when every report converted and nothing else went wrong.
    bool Succeeded() const { return problems.empty(); }
};

/// Called after each report with the number of reports done and the total.
using BatchProgress = std::function<void(std::size_t done, std::size_t total)>;

/// Converts every report of the request into one fresh import file, whole or not at all: the
/// old file is removed first, the records go to a temporary file in the report folder, and only
/// a run that reached its end renames that file to QASTOR11.TMP.
BatchResult ProcessReports(const BatchRequest& request, const BatchProgress& progress = {});

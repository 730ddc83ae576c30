#pragma once

#include "batch/BatchProblem.h"
#include "batch/BatchWarning.h"
#include "batch/WarningCounts.h"
#include "codec/ContentHash.h"
#include "convert/NamingChoice.h"
#include "platform/StopSignals.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

/// Everything one batch run needs, as plain values.
struct BatchRequest
{
    std::vector<std::string> reportPaths; ///< converted in this order
    std::string reportFolder;             ///< where QASTOR11.TMP is written
    std::string databaseFolder;           ///< named by the DIRECTORY line; empty leaves it out
    NamingChoice naming = NamingChoice::FeatureName;
    std::string program = "rtf2qastor11-batch"; ///< the program that the run log names
    bool allowRepeat = false;                   ///< no warning for a report whose content was converted before
    const StopFlag* stop = nullptr;             ///< when set and true, the run stops at the next piece
    int waitSeconds = 0;                        ///< how long to wait while another run writes into the folder
    /// Told once, with the other run ("host, process 4711, since 09:15:02"), when the run
    /// begins to wait for it; may be empty.
    std::function<void(const std::string& otherRun)> waiting;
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

/// What the run log keeps of a report besides its result: what the file was and what its
/// content is. One for each report of a run, so it holds no more than that.
struct ReportFacts
{
    std::uint64_t size = 0;         ///< its size when it was opened
    std::int64_t modifiedTime = 0;  ///< its modification time then, in the system's units
    ContentHash hash;               ///< of all its bytes, when `hashed`
    std::uint32_t warningBytes = 0; ///< its warnings' counts in BatchResult::warningCounts,
                                    ///< which follow those of the reports before it
    bool opened = false;            ///< it was opened: `size` and `modifiedTime` hold
    bool hashed = false;            ///< it converted, read to its end
    bool convertedBefore = false;   ///< a warning of its content converted before, after those counted

    std::optional<ContentHash> Hash() const { return hashed ? std::optional<ContentHash>(hash) : std::nullopt; }
};

/// What became of the import file that the previous run left, as the system's answers showed.
enum class OldImportFile
{
    NotTouched,   ///< the run was refused before it converted anything, and changed nothing
    Unchanged,    ///< the run ended without putting a new file in place: the folder is as it was
    NoneThere,    ///< there was none when the new file took its name
    KeptAsBackup, ///< it is now the backup beside the new one (kBackupFileName), replacing the older backup
    Restored,     ///< moved back after the new file could not take its name; the older backup is gone
};

/// What became of the run's line in the folder's history (the run log, kRunLogFileName).
struct RunHistoryNote
{
    enum class Left
    {
        No,
        Foreign,    ///< the log's name holds another program's file
        NotRegular, ///< the log's name holds a folder, a link, a device or a pipe
    };

    std::string logPath;        ///< empty for a run that did not hold the folder's lock: no line
    bool written = false;       ///< the run's line is in the log, durable
    Left left = Left::No;       ///< what stands at the log's name was left alone
    std::error_code writeError; ///< why the line could not be written
    std::error_code readError;  ///< why the log could not be read through before
    bool lastLineCut = false;   ///< the log ended inside a line, which the run's line ended
};

/// How many warnings a run keeps: however many reports it converts, its memory stays bounded.
inline constexpr std::size_t kWarningsKept = 200;

/// What a whole run did.
struct BatchResult
{
    std::string importPath;             ///< empty when the run had no report folder to write to
    std::string backupPath;             ///< where the previous import file goes, beside importPath
    std::vector<ReportResult> reports;  ///< one entry per report reached, in order
    std::vector<ReportFacts> facts;     ///< one entry per report too, for the run log
    CWarningCounts warningCounts;       ///< every report's warnings by kind, for the run log
    std::vector<BatchProblem> problems; ///< every problem, in the order they occurred
    std::vector<BatchWarning> warnings; ///< the doubts about what was written, report by report,
                                        ///< the first kWarningsKept of them
    std::size_t warningsNotKept = 0;    ///< further warnings, only counted
    OldImportFile oldImport = OldImportFile::NotTouched;
    bool importWritten = false; ///< a new, complete import file stands at importPath
    bool stopped = false;       ///< a fault of the new import file stopped the run
    bool interrupted = false;   ///< the stop request ended the run
    bool stopCameLate = false;  ///< a stop request came after the new import file was complete

    std::size_t reportsListed = 0;    ///< reports in the request
    std::size_t reportsConverted = 0; ///< reports read to their end with every record written
    std::size_t reportsFailed = 0;    ///< reports with a problem of their own
    std::int64_t dim2Records = 0;     ///< DIM2 records in the new import file
    std::size_t leftoversRemoved = 0; ///< temporary files of runs that ended early, removed at the start
    std::uint64_t leftoverBytes = 0;  ///< the bytes that freed
    std::uint64_t importBytes = 0;    ///< the size of the new import file
    ContentHash importHash;           ///< the digest of its bytes, when importWritten
    RunHistoryNote history;
    std::size_t leftoversHeld = 0; ///< deleted, but held by another program until it lets go
    /// Files named like unfinished import files that no run of ours left, so not removed.
    std::vector<std::string> leftoversLeftAlone;

    /// True when every report converted and nothing else went wrong.
    bool Succeeded() const { return problems.empty(); }
};

/// Called after each report with the number of reports done and the total.
using BatchProgress = std::function<void(std::size_t done, std::size_t total)>;

struct ImportLocation;
/// Where a request's run writes, or the problem that stops it before anything on disk is
/// touched, as ResolveImportLocation (batch/ImportLocation.h) gives it.
using ResolvedImportLocation = std::variant<ImportLocation, BatchProblem>;

/// Converts every report of the request into one fresh import file, whole or not at all, as a
/// transaction on the report folder: the run holds the folder's lock, the records go to a
/// temporary file in the folder, and only a run that reached its end having converted a report
/// makes the previous import file the backup and gives the new one its name. Every other
/// ending leaves the folder as it was. Every run that took the lock then appends its line to
/// the folder's run log, whatever its ending, and warns of reports whose content the log (or
/// the run itself) shows converted before.
BatchResult ProcessReports(const BatchRequest& request, const BatchProgress& progress = {});
/// ProcessReports into the location that ResolveImportLocation(request) gave, for a caller
/// that has looked at it already: the request's folders are not looked at again. A location
/// that is a problem ends the run with it, as ProcessReports would.
BatchResult ProcessReportsInto(const BatchRequest& request, const ResolvedImportLocation& location,
                               const BatchProgress& progress = {});

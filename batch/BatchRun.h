#pragma once

#include "batch/BatchProblem.h"
#include "batch/BatchWarning.h"
#include "batch/KeptImports.h"
#include "batch/ReadingInForce.h"
#include "batch/ReportPaths.h"
#include "batch/WarningCounts.h"
#include "codec/ContentHash.h"
#include "convert/NamingChoice.h"
#include "platform/StopSignals.h"
#include "runlog/RunLogKeeping.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct BatchResult;

/// What becomes of the converted records once the run has seen what it found.
enum class RunDecision
{
    Replace, ///< the new file replaces the waiting import file, which is kept as the backup
    Append,  ///< the new file is the waiting import file followed by the new records
    Cancel,  ///< nothing in the folder changes; the converted records are dropped
};

/// Everything one batch run needs, as plain values.
struct BatchRequest
{
    CReportPaths reportPaths;   ///< converted in this order
    std::string reportFolder;   ///< where QASTOR11.TMP is written
    std::string databaseFolder; ///< named by the DIRECTORY line; empty leaves it out
    NamingChoice naming = NamingChoice::FeatureName;
    ReadingChoices reading;                           ///< how rows and names are read, unless overridden
    ChoiceSource readingFrom = ChoiceSource::Default; ///< where `reading` came from: the defaults or settings
    /// The choices the command line names: over those of the report folder's station file
    /// (kStationFileName), which are over `reading`.
    ReadingOverrides readingGiven;
    std::string program = "rtf2qastor11-batch"; ///< the program that the run log names
    bool allowRepeat = false;                   ///< no warning for a report whose content was converted before
    const StopFlag* stop = nullptr;             ///< when set and true, the run stops at the next piece
    int waitSeconds = 0;                        ///< how long to wait while another run writes into the folder
    KeptImportsBound keep;                      ///< how many replaced import files the folder keeps
    /// Told once, with the other run ("host, process 4711, since 09:15:02"), when the run
    /// begins to wait for it; may be empty.
    std::function<void(const std::string& otherRun)> waiting;
    /// Any problem or warning found leaves the folder as it was; a database folder that is
    /// missing, no folder or without a .DBD file stops the run before it converts anything.
    bool strict = false;
    bool append = false; ///< the new records go after those of the waiting import file
    /// Asked once every report is converted and before anything in the folder changes, when
    /// the run found anything (see RunNeedsDecision) or an import file is waiting; the lock is
    /// held meanwhile. When empty, `strict` and `append` decide.
    std::function<RunDecision(const BatchResult& findings)> decide;
};

/// Which of the run's problems a report had, if it had one: an index into
/// BatchResult::problems in four bytes, used as an optional index is.
class CProblemIndex
{
public:
    CProblemIndex() = default;
    CProblemIndex(std::nullopt_t) {} // NOLINT: as an optional is given none
    CProblemIndex(std::size_t index) : m_nIndex(static_cast<std::uint32_t>(index)) {} // NOLINT: as an optional is

    explicit operator bool() const { return m_nIndex != kNone; }
    bool has_value() const { return m_nIndex != kNone; } // NOLINT(readability-identifier-naming): as an optional
    std::size_t operator*() const { return m_nIndex; }
    operator std::optional<std::size_t>() const // NOLINT: where an optional index is wanted
    {
        return has_value() ? std::optional<std::size_t>(m_nIndex) : std::nullopt;
    }
    friend bool operator==(const CProblemIndex&, const CProblemIndex&) = default;

private:
    static constexpr std::uint32_t kNone = 0xFFFF'FFFF;
    std::uint32_t m_nIndex = kNone;
};

/// What the run log keeps of a report besides its result: what the file was and what its
/// content is.
struct ReportFacts
{
    std::uint64_t size = 0;        ///< its size when it was opened
    std::int64_t modifiedTime = 0; ///< its modification time then, in the system's units
    ContentHash hash;              ///< of all its bytes, when ReportResult::hashed
};

/// What happened to one report of the run, and what the run log keeps of it. One for each
/// report of a run, so it holds no more than that, in 48 bytes; its path is the request's
/// (BatchResult::ReportPath).
struct ReportResult
{
    ReportFacts facts;
    std::int64_t dim2Records = 0;     ///< 0 for a report that held no measurement data
    CProblemIndex problem;            ///< index into BatchResult::problems when it failed
    bool converted : 1 = false;       ///< read to its end with every record written
    bool passedOver : 1 = false;      ///< one of the tool's own files: not converted, not failed
    bool listedBefore : 1 = false;    ///< the same file came earlier in the list; converted again
    bool readWhole : 1 = true;        ///< no byte 0x1A ended its reading before its last byte
    bool opened : 1 = false;          ///< it was opened: `facts.size` and `facts.modifiedTime` hold
    bool hashed : 1 = false;          ///< it converted, read to its end: `facts.hash` holds
    bool convertedBefore : 1 = false; ///< a warning of its content converted before, after those counted
    /// Its warnings have counts in BatchResult::warningCounts, which follow those of the
    /// reports before it (CWarningCounts::ForEachOfReport).
    bool warned : 1 = false;

    /// True for a report that was read whole without a fault but gave no DIM2 record.
    bool HeldNoMeasurementData() const { return converted && readWhole && dim2Records == 0; }
    std::optional<ContentHash> Hash() const { return hashed ? std::optional<ContentHash>(facts.hash) : std::nullopt; }
};

/// What became of the import file that the previous run left, as the system's answers showed.
enum class OldImportFile
{
    NotTouched,   ///< the run was refused before it converted anything, and changed nothing
    Unchanged,    ///< the run ended without putting a new file in place: the folder is as it was
    NoneThere,    ///< there was none when the new file took its name
    KeptAsBackup, ///< it is now the backup beside the new one (kBackupFileName), replacing the older backup
    Restored,     ///< no longer given: a failed replacement leaves every kept file under some name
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
    /// The time of a run that ended between its placing line and its own line, whose line this
    /// run wrote from the import file's digest; empty when there was none.
    std::string settledRun;
    bool settledPlaced = false;   ///< that run's new file had taken the import file's name
    std::size_t foreignLine = 0;  ///< for Left::Foreign, the line (from 1) that showed it
    std::size_t damagedLines = 0; ///< damaged lines at the log's end, since the last run's line, passed over
};

/// The import file that waits in the report folder for the database to read it, as the run
/// found it before deciding.
struct WaitingImport
{
    bool present = false;
    std::uint64_t bytes = 0;
    std::int64_t modifiedTime = 0; ///< in the system's units
    std::int64_t records = -1;     ///< its DIM2 records; -1 when it was not read
    /// The run of the folder's log that placed these very bytes, when the log knows it.
    bool logged = false;
    std::string loggedTime; ///< ISO 8601
    std::string loggedUser;
    std::string loggedHost;
    std::size_t loggedReports = 0;
};

/// How many warnings a run keeps: however many reports it converts, its memory stays bounded.
inline constexpr std::size_t kWarningsKept = 200;

/// What a whole run did.
struct BatchResult
{
    std::string importPath; ///< empty when the run had no report folder to write to
    std::string backupPath; ///< where the previous import file goes, beside importPath
    /// The request's reports, shared with it: the path of reports[i] is paths[i].
    CReportPaths paths;
    std::vector<ReportResult> reports;  ///< one entry per report reached, in order
    CWarningCounts warningCounts;       ///< every report's warnings by kind, for the run log
    std::vector<BatchProblem> problems; ///< every problem, in the order they occurred
    /// The listed files that are the tool's own (the import file, a backup, a lock, a run log,
    /// an unfinished import file), passed over: no problem, since a pattern brings them in.
    std::vector<BatchProblem> passedOver;
    std::vector<BatchWarning> warnings; ///< the doubts about what was written, report by report,
                                        ///< the first kWarningsKept of them
    std::size_t warningsNotKept = 0;    ///< further warnings, only counted
    /// The places of the warnings not kept (see WarningPlaces), so that the run's count of
    /// warnings (WarningPlacesOf) holds them too.
    std::int64_t warningPlacesNotKept = 0;
    WaitingImport waiting;                       ///< what the run found at the import file's name
    RunDecision decision = RunDecision::Replace; ///< what was decided once the findings were in
    bool cancelled = false;                      ///< the decision (or --strict) left the folder as it was
    OldImportFile oldImport = OldImportFile::NotTouched;
    bool importWritten = false; ///< a new, complete import file stands at importPath
    bool stopped = false;       ///< a fault of the new import file stopped the run
    bool interrupted = false;   ///< the stop request ended the run
    bool stopCameLate = false;  ///< a stop request came after the new import file was complete

    std::size_t reportsListed = 0;     ///< reports in the request
    std::size_t reportsConverted = 0;  ///< reports read to their end with every record written
    std::size_t reportsFailed = 0;     ///< reports with a problem of their own
    std::int64_t dim2Records = 0;      ///< DIM2 records in the new import file
    std::size_t leftoversRemoved = 0;  ///< temporary files of runs that ended early, removed at the start
    std::uint64_t leftoverBytes = 0;   ///< the bytes that freed
    std::int64_t recordsConverted = 0; ///< DIM2 records the reports gave, placed or not
    bool appended = false;             ///< the new import file is the waiting one with the new records after it
    std::uint64_t importBytes = 0;     ///< the size of the new import file
    ContentHash importHash;            ///< the digest of its bytes, when importWritten
    RunHistoryNote history;
    /// The reading choices the reports were converted with, and where each came from.
    ReadingInForce reading;
    RunLogKeeping keeping;         ///< the names kept import files took and the ones removed, as made
    std::size_t leftoversHeld = 0; ///< deleted, but held by another program until it lets go
    /// Files named like unfinished import files that no run of ours left, so not removed.
    std::vector<std::string> leftoversLeftAlone;

    /// The path of the report reports[report].
    std::string ReportPath(std::size_t report) const { return paths[report]; }
    /// True when every report converted and nothing else went wrong.
    bool Succeeded() const { return problems.empty(); }
    /// True when the run found no problem and no warning.
    bool Clean() const { return problems.empty() && warnings.empty() && warningsNotKept == 0; }
};

/// The places of all the run's warnings, each counted once: every line a warning gives and the
/// places its "and N more" counts, kept or not.
std::int64_t WarningPlacesOf(const BatchResult& result);

/// Whether a run whose findings are `result` asks its `decide` before it changes the folder:
/// it found a problem or a warning, or an import file is waiting.
bool RunNeedsDecision(const BatchResult& result);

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

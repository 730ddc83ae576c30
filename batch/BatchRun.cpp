// The batch run: one fresh import file for a list of reports, whole or not at all, as a
// transaction on the report folder. The run first takes the folder's lock, so that no other run
// writes into it meanwhile, and removes what runs that ended early left there. Reports that are
// the import file itself, its backup, the lock file or a temporary import file are found by
// name and identity and passed over. The records go into a temporary file of the run's own in
// the report folder, created at the first report that opens. Once every report is converted the
// run gathers what it found (problems, warnings, repeats, the waiting import file) before the
// folder changes, and a decision (the caller's, or --strict and --append) says whether the new
// file replaces the waiting one, is added to it, or is dropped. Only a run that reached its end
// having converted a record puts a file in place: the previous import file becomes the backup
// and the new file takes its name. A stop request, a fault of the new file, a list in which no
// report converts or a crash leaves the import file as it was (a crash at most leaves the
// temporary file, which the next run removes). One converter serves the whole run, one report
// at a time, so memory does not grow with the reports. A report that cannot be opened or read
// whole is noted and the run goes on; a fault of the new import file stops the run at once,
// since every later report would fail the same way.
#include "batch/BatchRun.h"
#include "batch/RunConvertOptions.h"
#include "batch/StationFile.h"

#include "batch/BackgroundSink.h"
#include "batch/BatchVersion.h"
#include "batch/DatabaseFolder.h"
#include "batch/ImportLocation.h"
#include "batch/ImportReplacement.h"
#include "batch/KeptImports.h"
#include "batch/Leftovers.h"
#include "batch/OpenedFiles.h"
#include "batch/PathIdentity.h"
#include "batch/PlacementLog.h"
#include "batch/ReportChecks.h"
#include "batch/RunLock.h"
#include "batch/RunLogRecord.h"
#include "batch/TemporaryImport.h"
#include "batch/TemporaryImportName.h"
#include "batch/WaitingImport.h"
#include "convert/ImportWriter.h"
#include "convert/ReportConverter.h"
#include "convert/ReportReader.h"
#include "convert/StringRules.h"
#include "platform/FreeMemory.h"
#include "platform/MachineTime.h"
#include "platform/PathSeparator.h"
#include "platform/Processors.h"
#include "platform/ReportFile.h"
#include "runlog/RunHistory.h"
#include "runlog/RunLogFile.h"
#include "runlog/RunLogIndex.h"
#include "runlog/RunLogPlacing.h"
#include "runlog/RunLogUpkeep.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <variant>

namespace
{
using Kind = BatchProblem::Kind;
using Consequence = BatchProblem::Consequence;

/// The files of the run's own in the report folder, which a list may name but which are no
/// reports, by their identities.
struct OwnFiles
{
    std::optional<FileIdentity> import;
    std::optional<FileIdentity> backup;
    std::optional<FileIdentity> lock;

    /// Why a report of this identity is refused, if it is.
    std::optional<Kind> RefusalOf(const std::optional<FileIdentity>& identity) const
    {
        if (!identity)
            return std::nullopt;
        if (identity == import)
            return Kind::ReportIsImportFile;
        if (identity == backup)
            return Kind::ReportIsBackup;
        if (identity == lock)
            return Kind::ReportIsLockFile;
        return std::nullopt;
    }
};

/// Why a report is refused by its file name alone: a temporary import file, a backup, a lock
/// file or a run log of any folder (letters in either case, as Windows compares names).
std::optional<Kind> RefusalByName(std::string_view path)
{
    const std::string_view name = FileNameOf(path);
    if (IsTemporaryImportName(name))
        return Kind::ReportIsUnfinished;
    if (IsKeptImportName(name))
        return Kind::ReportIsBackup;
    if (EqualNoCase(name, kLockFileName))
        return Kind::ReportIsLockFile;
    if (EqualNoCase(name, kRunLogFileName) || EqualNoCase(name, kRunLogIndexFileName) ||
        EqualNoCase(name, kRunLogIndexNewFileName))
        return Kind::ReportIsRunLog;
    return std::nullopt;
}

/// The reports that are no reports but files of the run's own, by their places in the list,
/// in order: few as a rule, so only those are kept.
using Refusals = std::vector<std::pair<std::uint32_t, Kind>>;

/// Finds the reports that are no reports but files of the run's own, by name or by whatever
/// path or link leads to them, before anything is converted.
Refusals RefusedReports(const BatchRequest& request, const OwnFiles& own)
{
    Refusals refused;
    std::size_t i = 0;
    for (const std::string& path : request.reportPaths)
    {
        std::optional<Kind> refusal = RefusalByName(path);
        if (!refusal)
            refusal = own.RefusalOf(IdentityOfPath(path));
        if (refusal)
            refused.emplace_back(static_cast<std::uint32_t>(i), *refusal);
        ++i;
    }
    return refused;
}

/// The run in progress: the result it builds and the new import file it writes.
class CRun
{
public:
    CRun(const BatchRequest& request, BatchResult& result, const std::string& unfinishedName)
        : m_request(request), m_result(result), m_converter(RunConvertOptions(request, result.reading.choices)),
          m_checks(request.naming, result.reading.choices.bDecodeNames), m_temporary(unfinishedName)
    {}

    /// Converts the reports one by one until the list ends, a stop request or a fault of the
    /// new file.
    void ConvertAll(const std::string& folder, const Refusals& refused, const OwnFiles& own,
                    const BatchProgress& progress);
    /// Ends the writing of the new file: complete and durable, ready to be placed, after a run
    /// that reached its end having converted a record; else the run's problems say why not.
    /// Nothing in the folder changes yet.
    bool Complete();
    /// Puts the complete new file in place as `decision` says (Cancel leaves the folder as it
    /// was), or removes it after a run whose file is not complete.
    void Finish(const ImportLocation& location, RunDecision decision);

private:
    enum class Step
    {
        Next, ///< go on with the next report
        Stop, ///< the run ends here
    };

    /// ConvertAll's loop over the list.
    void ConvertEach(const std::string& folder, const Refusals& refused, const OwnFiles& own,
                     const BatchProgress& progress);
    Step ConvertOne(std::size_t index, const std::string& reportPath, const std::string& folder,
                    const std::optional<Kind>& refused, const OwnFiles& own);
    /// Reads what is left of the source, for its digest; false when a read failed.
    bool ReadToTheEnd(CByteSource& source);
    /// Writes the waiting import file's bytes and then the new records into a second new file,
    /// which takes the place of the first; gives the problem that kept it from doing so.
    std::optional<BatchProblem> AppendToWaiting(const ImportLocation& location);
    /// Removes the new file; a failure is a problem of the run's.
    void DiscardNewFile();
    std::size_t Problem(BatchProblem problem)
    {
        m_result.problems.push_back(std::move(problem));
        return m_result.problems.size() - 1;
    }
    /// A file of the tool's own among the reports: named, neither converted nor failed.
    void PassOver(ReportResult& report, Kind why, const std::string& path)
    {
        report.passedOver = true;
        m_result.passedOver.push_back({why, path, {}, Consequence::None});
    }
    void ReportFailed(ReportResult& report, BatchProblem problem)
    {
        report.problem = Problem(std::move(problem));
        ++m_result.reportsFailed;
    }

    const BatchRequest& m_request;
    BatchResult& m_result;
    CReportConverter m_converter;
    CReportChecks m_checks;
    CTemporaryImport m_temporary;
    CTemporaryImport m_appended; ///< the waiting file and the new records, for RunDecision::Append
    bool m_bComplete = false;
    // Every byte of the new file passes through here, so that its digest needs no second read.
    CContentHasher m_importHasher;
    CHashingSink m_hashedImport{m_temporary, m_importHasher};
    // The new file is written, and its digest taken, on a thread beside the conversion, where
    // the process may run on more than one processor.
    CBackgroundSink m_import{m_hashedImport, UsableProcessors() > 1};
    CContentHasher m_reportHasher;
    /// The identity of each report opened so far, with its place in the list.
    COpenedFiles m_opened;
    // The memory each report's reader and writer work in, kept from one report to the next.
    CReportReader::KeptMemory m_readMemory;
    KeptBuffer m_writeMemory;
    static constexpr std::size_t kRestBytes = 1 << 16;
    /// What ReadToTheEnd reads into; never read from, so never filled first.
    std::unique_ptr<char[]> m_pRest = std::make_unique_for_overwrite<char[]>(kRestBytes);
};

void CRun::ConvertAll(const std::string& folder, const Refusals& refused, const OwnFiles& own,
                      const BatchProgress& progress)
{
    ConvertEach(folder, refused, own, progress);
    // The same file under a second name (or the same name twice): the later ones are said to
    // be converted again.
    for (const std::uint32_t report : m_opened.TakeRepeats())
        m_result.reports[report].listedBefore = true;
    // The identities are let go; what the run makes next is not to stand beside them.
    ReturnFreeMemory();
}

void CRun::ConvertEach(const std::string& folder, const Refusals& refused, const OwnFiles& own,
                       const BatchProgress& progress)
{
    const std::size_t total = m_request.reportPaths.size();
    m_result.reports.reserve(total);
    m_opened.Reserve(total);
    auto nextRefused = refused.begin();
    auto path = m_request.reportPaths.begin();
    for (std::size_t i = 0; i < total; ++i, ++path)
    {
        std::optional<Kind> refusal;
        if (nextRefused != refused.end() && nextRefused->first == i)
            refusal = (nextRefused++)->second;
        if (StopRequested(m_request.stop))
        {
            m_result.interrupted = true;
            return;
        }
        const Step step = ConvertOne(i, *path, folder, refusal, own);
        if (m_result.interrupted)
            return;
        if (progress)
            progress(i + 1, total);
        if (step == Step::Stop)
            return;
    }
}

CRun::Step CRun::ConvertOne(std::size_t index, const std::string& reportPath, const std::string& folder,
                            const std::optional<Kind>& refused, const OwnFiles& own)
{
    ReportResult& report = m_result.reports.emplace_back();
    ReportFacts& facts = report.facts;

    if (refused)
    {
        PassOver(report, *refused, reportPath);
        return Step::Next;
    }

    CReportFile file(m_request.stop);
    const CReportFile::Opening opening = file.Open(reportPath);
    switch (opening.opened)
    {
    case CReportFile::Opened::Regular:
        break;
    case CReportFile::Opened::Directory:
    case CReportFile::Opened::Failed:
        ReportFailed(report, {Kind::ReportNotOpened, reportPath, opening.error, Consequence::None});
        return Step::Next;
    case CReportFile::Opened::NotRegular:
        ReportFailed(report, {Kind::ReportNotRegular, reportPath, {}, Consequence::None});
        return Step::Next;
    }
    // Checked again on the open file: the import file may have come back under a link since,
    // and the new file is reachable through a hard link too.
    std::optional<Kind> ownFile = own.RefusalOf(file.Identity());
    if (!ownFile && m_temporary.IsOpen() && file.Identity() == m_temporary.Identity())
        ownFile = Kind::ReportIsUnfinished;
    if (ownFile)
    {
        PassOver(report, *ownFile, reportPath);
        return Step::Next;
    }
    m_opened.Add(file.Identity(), static_cast<std::uint32_t>(index));

    if (!m_temporary.IsOpen())
    {
        if (const std::error_code error = m_temporary.Create(folder))
        {
            report.problem = Problem({Kind::FolderNotWritable, folder, error, Consequence::RunStopped});
            m_result.stopped = true;
            return Step::Stop;
        }
    }

    report.opened = true;
    facts.size = file.Size();
    facts.modifiedTime = file.ModifiedTime();
    // The report's digest comes from the converting read itself.
    m_reportHasher.Reset();
    CHashingSource hashed(file, m_reportHasher);
    CReportReader reader(hashed, CReportReader::kChunkBytes, m_readMemory);
    CImportWriter writer(m_import, m_writeMemory);
    m_checks.Start(reportPath);
    const ConvertOutcome outcome = m_converter.ConvertStreams(reader, writer, &m_checks);
    writer.Flush();
    // A byte 0x1A ends the conversion before the file's end; the digest takes the rest too.
    const bool readWhole = outcome.status == ConvertOutcome::Status::Converted && ReadToTheEnd(hashed);
    std::int64_t places = 0; // those of the warnings not kept, once the kept ones are taken off
    const std::size_t keptBefore = m_result.warnings.size();
    // Every warning counts in the run log; only the first kWarningsKept of the run are kept, so
    // that the others keep their memory in the checks for the next report.
    m_result.warningCounts.StartReport();
    m_result.warningsNotKept +=
        m_checks.Finish(outcome, m_result.warnings, kWarningsKept, [&](const BatchWarning& warning) {
            m_result.warningCounts.Add({warning.kind, warning.count});
            report.warned = true;
            places += WarningPlaces(warning);
        });
    for (std::size_t i = keptBefore; i < m_result.warnings.size(); ++i)
        places -= WarningPlaces(m_result.warnings[i]);
    m_result.warningPlacesNotKept += places;
    report.dim2Records = outcome.dim2Records;
    report.readWhole = !m_checks.EndedEarly();
    m_result.dim2Records += outcome.dim2Records;

    if (file.Stopped())
    {
        m_result.interrupted = true;
        return Step::Stop;
    }
    if (writer.Failed())
    {
        report.problem =
            Problem({Kind::ImportNotWritten, m_result.importPath, writer.Error(), Consequence::RunStopped});
        m_result.stopped = true;
        return Step::Stop;
    }
    const Consequence kept = outcome.dim2Records > 0 ? Consequence::RecordsKept : Consequence::None;
    if (std::optional<BatchProblem> problem = ConversionProblem(outcome, reportPath, kept))
        ReportFailed(report, std::move(*problem));
    else if (file.ChangedSinceOpen())
        ReportFailed(report, {Kind::ReportChanged, reportPath, {}, kept});
    else if (const ForeignFile notReport = m_checks.NoReportContent(); notReport != ForeignFile::None)
        ReportFailed(report, {Kind::ReportNotAReport, reportPath, {}, Consequence::None, notReport});
    else
    {
        report.converted = true;
        if (readWhole)
        {
            facts.hash = m_reportHasher.Digest();
            report.hashed = true;
        }
        ++m_result.reportsConverted;
    }
    return Step::Next;
}

bool CRun::ReadToTheEnd(CByteSource& source)
{
    for (;;)
    {
        const SourceRead read = source.Read(m_pRest.get(), kRestBytes);
        if (read.error)
            return false;
        if (read.count == 0)
            return true;
    }
}

bool CRun::Complete()
{
    // The thread that writes the new file finishes first: the file is completed or removed
    // only with every byte handed to it. A failure it met late stops the run as one met while
    // converting would, at the report that was converted last.
    if (const std::error_code error = m_import.Drain(); error && !m_result.stopped && !m_result.reports.empty())
    {
        ReportResult& last = m_result.reports.back();
        if (last.converted)
        {
            last.converted = false;
            --m_result.reportsConverted;
            ++m_result.reportsFailed;
        }
        const std::size_t problem =
            Problem({Kind::ImportNotWritten, m_result.importPath, error, Consequence::RunStopped});
        if (!last.problem)
            last.problem = problem;
        m_result.stopped = true;
    }
    m_result.recordsConverted = m_result.dim2Records;
    // A run that gave no record leaves the waiting import file alone: nothing would replace it.
    if (m_result.interrupted || m_result.stopped || !m_temporary.Exists() || m_result.reportsConverted == 0 ||
        m_result.dim2Records == 0)
        return false;
    if (const std::error_code error = m_temporary.Complete())
    {
        Problem({Kind::ImportNotWritten, m_result.importPath, error, Consequence::None});
        return false;
    }
    m_bComplete = true;
    return true;
}

void CRun::Finish(const ImportLocation& location, RunDecision decision)
{
    m_result.decision = decision;
    if (m_bComplete && decision == RunDecision::Cancel)
        m_result.cancelled = true;
    else if (m_bComplete && StopRequested(m_request.stop)) // the last look: from here on the run finishes
        m_result.interrupted = true;
    else if (m_bComplete)
    {
        std::optional<BatchProblem> appendProblem;
        if (decision == RunDecision::Append && m_result.waiting.present)
            appendProblem = AppendToWaiting(location);
        if (appendProblem)
            Problem(std::move(*appendProblem));
        else
        {
            CTemporaryImport& placed = m_appended.Exists() ? m_appended : m_temporary;
            // The log learns of the change before the rename, by the new file's digest.
            if (&placed == &m_temporary)
            {
                m_result.importBytes = m_hashedImport.Bytes();
                m_result.importHash = m_importHasher.Digest();
            }
            const Replacement replacement =
                PutInPlace(placed, location, m_request.keep, [&](const ReplacementPlan& plan) {
                    AnnouncePlacement(location, m_request, m_result, RunLogKeeping{plan.moves, {}, {}});
                });
            m_result.oldImport = replacement.previous;
            m_result.keeping = RunLogKeeping{replacement.moves, replacement.removed, {}};
            if (replacement.problem)
                Problem(*replacement.problem);
            for (const BatchProblem& note : replacement.notes)
                Problem(note);
            if (replacement.placed)
            {
                m_result.importWritten = true;
                m_result.stopCameLate = StopRequested(m_request.stop);
                DiscardNewFile(); // the first new file, when the appended one took its place
                return;
            }
        }
    }
    if (m_result.interrupted)
        Problem({Kind::Interrupted, {}, {}, Consequence::None});
    m_result.dim2Records = 0; // no new import file holds them
    DiscardNewFile();
}

void CRun::DiscardNewFile()
{
    for (CTemporaryImport* file : {&m_temporary, &m_appended})
    {
        if (!file->Exists())
            continue;
        const std::string path = file->Path();
        if (const std::error_code error = file->Discard())
            Problem({Kind::TemporaryNotRemoved, path, error, Consequence::None});
    }
}

std::optional<BatchProblem> CRun::AppendToWaiting(const ImportLocation& location)
{
    const auto notAdded = [&](Kind kind, const std::string& path, std::error_code error) {
        return BatchProblem{kind, path, error, Consequence::None};
    };
    if (const std::error_code error = m_appended.Create(location.reportFolder))
        return notAdded(Kind::FolderNotWritable, location.reportFolder, error);
    CContentHasher hasher;
    std::uint64_t bytes = 0;
    // Copies one file into the appended one; the waiting file must still be the one the run
    // looked at, or its records would be added to a file the database may have read since.
    const auto copy = [&](const std::string& path, bool waiting) -> std::optional<BatchProblem> {
        CReportFile file(m_request.stop);
        const CReportFile::Opening opening = file.Open(path);
        if (opening.opened != CReportFile::Opened::Regular)
            return notAdded(waiting ? Kind::WaitingNotRead : Kind::ImportNotWritten, path, opening.error);
        if (waiting && (file.Size() != m_result.waiting.bytes || file.ModifiedTime() != m_result.waiting.modifiedTime))
            return notAdded(Kind::WaitingChanged, path, {});
        for (;;)
        {
            const SourceRead read = file.Read(m_pRest.get(), kRestBytes);
            if (read.error)
                return notAdded(waiting ? Kind::WaitingNotRead : Kind::ImportNotWritten, path, read.error);
            if (read.count == 0)
                return std::nullopt;
            hasher.Add(m_pRest.get(), read.count);
            bytes += read.count;
            if (const std::error_code error = m_appended.Write(m_pRest.get(), read.count))
                return notAdded(Kind::ImportNotWritten, m_appended.Path(), error);
        }
    };
    std::optional<BatchProblem> problem = copy(location.importPath, true);
    if (!problem)
        problem = copy(m_temporary.Path(), false);
    if (!problem)
    {
        if (const std::error_code error = m_appended.Complete())
            problem = notAdded(Kind::ImportNotWritten, m_appended.Path(), error);
    }
    if (problem)
        return problem;
    m_result.importBytes = bytes;
    m_result.importHash = hasher.Digest();
    m_result.appended = true;
    return std::nullopt;
}

/// The problem of a lock that was not taken.
BatchProblem LockProblem(const CRunLock::Result& taking, const ImportLocation& location)
{
    switch (taking.outcome)
    {
    case CRunLock::Outcome::Held:
        return {taking.unverifiable ? Kind::FolderLockedUnverifiable : Kind::FolderLocked,
                HolderText(taking.holder),
                {},
                Consequence::NothingChanged};
    case CRunLock::Outcome::Stopped:
        return {Kind::Interrupted, {}, {}, Consequence::NothingChanged};
    case CRunLock::Outcome::Failed:
    case CRunLock::Outcome::Taken:
        break;
    }
    // A missing folder is the folder's problem, not the lock file's.
    if (NothingAtPath(taking.error))
        return {Kind::FolderNotWritable, location.reportFolder, taking.error, Consequence::NothingChanged};
    return {Kind::LockNotTaken, location.lockPath, taking.error, Consequence::NothingChanged};
}

/// Adds a warning to the run's, or counts it where the run keeps no more.
void AddWarning(BatchResult& result, BatchWarning warning)
{
    if (result.warnings.size() < kWarningsKept)
        result.warnings.push_back(std::move(warning));
    else
    {
        ++result.warningsNotKept;
        result.warningPlacesNotKept += WarningPlaces(warning);
    }
}

/// "2026-12-20 14:03 by quality on CMM-2 into QASTOR11.TMP".
std::string WhenConverted(const EarlierConversion& earlier)
{
    std::string when = ShortTime(earlier.time) + " by " + (earlier.user.empty() ? std::string("?") : earlier.user);
    if (!earlier.host.empty())
        when += " on " + earlier.host;
    return when + " into " + earlier.importFile;
}

/// The reports whose records are in the new file and whose content is known, by their index
/// in the run (32 bits: a run of more reports would not fit in memory before), sorted by
/// content and then by list order, so that those of one content stand together, the first in
/// the list first. One small list serves the look through the log and the warnings.
std::vector<std::uint32_t> ReportsByContent(const BatchResult& result)
{
    const auto known = [](const ReportResult& report) { return report.hashed && report.dim2Records > 0; };
    // Counted first: a list grown by doubling would hold twice its room at the run's peak.
    std::vector<std::uint32_t> order;
    order.reserve(static_cast<std::size_t>(std::count_if(result.reports.begin(), result.reports.end(), known)));
    for (std::size_t i = 0; i < result.reports.size(); ++i)
    {
        if (known(result.reports[i]))
            order.push_back(static_cast<std::uint32_t>(i));
    }
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const ContentHash& first = result.reports[a].facts.hash;
        const ContentHash& second = result.reports[b].facts.hash;
        return first != second ? first < second : a < b;
    });
    return order;
}

/// Warns of every report whose records are in the new file and whose bytes were converted
/// before: by an earlier report of this run (another file: the same file listed again has its
/// note), or else by a run of the log, the latest one. The warnings, few as a rule, are given
/// in list order.
void WarnOfRepeats(BatchResult& result, const std::vector<std::uint32_t>& byContent,
                   const std::map<ContentHash, EarlierConversion>& earlier)
{
    struct Repeat
    {
        std::uint32_t report = 0;
        std::uint32_t firstReport = 0;             ///< the report of this run it repeats
        const EarlierConversion* logged = nullptr; ///< else the run of the log
    };
    std::vector<Repeat> repeats;
    for (std::size_t k = 0; k < byContent.size();)
    {
        const ContentHash& hash = result.reports[byContent[k]].facts.hash;
        std::optional<std::uint32_t> first;
        for (; k < byContent.size() && result.reports[byContent[k]].facts.hash == hash; ++k)
        {
            const std::uint32_t report = byContent[k];
            if (first)
            {
                repeats.push_back({report, *first, nullptr});
                continue;
            }
            first = report;
            if (const auto logged = earlier.find(hash); logged != earlier.end())
                repeats.push_back({report, report, &logged->second});
        }
    }
    std::sort(repeats.begin(), repeats.end(), [](const Repeat& a, const Repeat& b) { return a.report < b.report; });
    for (const Repeat& repeat : repeats)
    {
        ReportResult& report = result.reports[repeat.report];
        report.convertedBefore = true;
        const std::string path(result.ReportPath(repeat.report));
        if (repeat.logged)
            AddWarning(result, ConvertedBeforeWarning(path, repeat.logged->reportPath, WhenConverted(*repeat.logged)));
        else if (report.listedBefore)
            AddWarning(result, ListedBeforeWarning(path, result.ReportPath(repeat.firstReport)));
        else
            AddWarning(result, ConvertedBeforeWarning(path, result.ReportPath(repeat.firstReport), {}));
    }
}

/// Looks up the run's reports in the folder's log and warns of those converted before (unless
/// the run means to convert them again). A log that cannot be read never changes the run's
/// outcome: the history's note says what became of it.
RunLogReading LookUpHistory(const BatchRequest& request, BatchResult& result, const std::string& logPath,
                            CRunLogUpkeep* upkeep)
{
    RunHistoryNote& note = result.history;
    note.logPath = logPath;
    const std::vector<std::uint32_t> byContent = ReportsByContent(result);
    // Only a run that may warn of a repeat looks for its contents; any other reads the log's
    // ends alone, whatever its length.
    const bool mayRepeat = result.dim2Records > 0 && !request.allowRepeat;
    // Each content once; counted first, so that the list is made in its final size.
    const auto startsContent = [&](std::size_t k) {
        return k == 0 || result.reports[byContent[k - 1]].facts.hash != result.reports[byContent[k]].facts.hash;
    };
    std::vector<ContentHash> wanted;
    std::size_t contents = 0;
    for (std::size_t k = 0; mayRepeat && k < byContent.size(); ++k)
        contents += startsContent(k) ? 1U : 0U;
    wanted.reserve(contents);
    for (std::size_t k = 0; mayRepeat && k < byContent.size(); ++k)
    {
        if (startsContent(k))
            wanted.push_back(result.reports[byContent[k]].facts.hash);
    }
    RunLogReading reading = ReadRunLogForRun(logPath, std::move(wanted), upkeep);
    // The run may have ended the cut line already, with its placing line.
    note.lastLineCut = note.lastLineCut || reading.lookup.lastLineCut;
    note.foreignLine = reading.foreignLine;
    note.damagedLines = reading.lookup.damagedLines;
    if (reading.state == RunLogState::NotRead)
        note.readError = reading.error;
    if (mayRepeat)
        WarnOfRepeats(result, byContent, reading.lookup.earlier);
    if (reading.state == RunLogState::Foreign)
        note.left = RunHistoryNote::Left::Foreign;
    if (reading.state == RunLogState::NotRegular)
        note.left = RunHistoryNote::Left::NotRegular;
    return reading;
}

/// Appends the run's line to the folder's log, unless the name holds no log of ours.
void AppendHistory(const BatchRequest& request, BatchResult& result, const RunLogReading& reading)
{
    RunHistoryNote& note = result.history;
    if (note.left != RunHistoryNote::Left::No)
        return;
    const RunLogContext context{Iso8601(LocalTimeAt(UnixSecondsNow())), UserName(), HostName(), kBatchProgramVersion};
    // A log whose end could not be seen gets a line end first too: an empty line is passed over.
    // The end is looked at again: the run's placing line may have ended a cut line since.
    const bool freshLine = ReadRunLogTail(note.logPath, false).cut || reading.state == RunLogState::NotRead;
    const RunLogAppend append = AppendRunLogLine(
        note.logPath, freshLine, [&](CRunLogLineWriter& line) { WriteRunLogLineOf(line, request, result, context); });
    note.written = append.Written();
    note.writeError = append.error;
    if (append.notRegular)
        note.left = RunHistoryNote::Left::NotRegular;
}

/// Drops the warnings that speak of nothing any more: every one of a run that was stopped, and
/// the database folder's of a run that gave no record for the folder to be named in.
void DropIdleWarnings(BatchResult& result)
{
    if (result.interrupted)
    {
        result.warnings.clear();
        result.warningsNotKept = 0;
        result.warningPlacesNotKept = 0;
        return;
    }
    if (result.recordsConverted > 0)
        return;
    std::erase_if(result.warnings, [&](const BatchWarning& warning) {
        return warning.kind == BatchWarning::Kind::NoDatabaseFolder ||
               warning.kind == BatchWarning::Kind::DatabaseFolderNotFound ||
               warning.kind == BatchWarning::Kind::DatabaseFolderNoDbd;
    });
}

/// What the run decides once its findings are in.
RunDecision Decide(const BatchRequest& request, const BatchResult& result)
{
    if (request.decide)
        return RunNeedsDecision(result) ? request.decide(result) : RunDecision::Replace;
    if (request.strict && !result.Clean())
        return RunDecision::Cancel;
    return request.append ? RunDecision::Append : RunDecision::Replace;
}
} // namespace

BatchResult ProcessReports(const BatchRequest& request, const BatchProgress& progress)
{
    return ProcessReportsInto(request, ResolveImportLocation(request), progress);
}

BatchResult ProcessReportsInto(const BatchRequest& request, const ResolvedImportLocation& resolved,
                               const BatchProgress& progress)
{
    BatchResult result;
    result.paths = request.reportPaths;
    result.reportsListed = request.reportPaths.size();
    if (request.reportPaths.empty())
    {
        result.problems.push_back({Kind::NoReportListed, {}, {}, Consequence::NothingChanged});
        return result;
    }
    if (const BatchProblem* problem = std::get_if<BatchProblem>(&resolved))
    {
        result.problems.push_back(*problem);
        return result;
    }
    const ImportLocation& location = std::get<ImportLocation>(resolved);
    result.importPath = location.importPath;
    result.backupPath = location.backupPath;
    if (StopRequested(request.stop))
    {
        result.interrupted = true;
        result.problems.push_back({Kind::Interrupted, {}, {}, Consequence::NothingChanged});
        return result;
    }

    // The database folder is looked at before anything is converted: a typo would stand in
    // every record's DIRECTORY line.
    std::optional<BatchWarning> folderWarning = DatabaseFolderWarning(request.databaseFolder);
    if (folderWarning && request.strict)
    {
        AddWarning(result, std::move(*folderWarning));
        result.cancelled = true;
        result.decision = RunDecision::Cancel;
        return result;
    }

    // The unfinished file's name is chosen first, so that the lock names it.
    const std::string unfinishedName = TemporaryImportName();
    CRunLock lock;
    const CRunLock::Result taking =
        lock.Take(location.lockPath, unfinishedName, request.waitSeconds, request.stop, [&](const LockHolder& holder) {
            if (request.waiting)
                request.waiting(HolderText(holder));
        });
    if (taking.outcome != CRunLock::Outcome::Taken)
    {
        result.interrupted = taking.outcome == CRunLock::Outcome::Stopped;
        result.problems.push_back(LockProblem(taking, location));
        return result;
    }

    // A run that ended between its placing line and its own line is settled first, so that
    // its reports count as converted before.
    SettleRunLog(location, result.history);

    LeftoverRemoval leftovers = RemoveLeftovers(location.reportFolder, unfinishedName);
    result.leftoversRemoved = leftovers.removed;
    result.leftoverBytes = leftovers.bytesFreed;
    result.leftoversHeld = leftovers.stillHeld;
    result.leftoversLeftAlone = std::move(leftovers.leftAlone);
    for (BatchProblem& problem : leftovers.problems)
        result.problems.push_back(std::move(problem));
    if (folderWarning)
        AddWarning(result, std::move(*folderWarning));
    std::optional<BatchWarning> stationWarning;
    result.reading = ReadingOfFolder(request, location.reportFolder, stationWarning);
    if (stationWarning)
        AddWarning(result, std::move(*stationWarning));

    const ImportNames names = LookAtImportNames(location);
    RunLogReading reading;
    if (names.problem)
    {
        result.problems.push_back(*names.problem);
        reading = LookUpHistory(request, result, location.runLogPath, nullptr);
    }
    else
    {
        const OwnFiles own{names.previous, names.backup, lock.Identity()};
        const Refusals refused = RefusedReports(request, own);
        result.oldImport = OldImportFile::Unchanged;

        // The index beside the log kept up while the reports are converted, for a run that
        // looks for them in the log.
        std::optional<CRunLogUpkeep> upkeep;
        if (!request.allowRepeat)
            upkeep.emplace(location.runLogPath);
        CRun run(request, result, unfinishedName);
        run.ConvertAll(location.reportFolder, refused, own, progress);
        const bool complete = run.Complete();
        // Everything the run found is in before anything in the folder changes.
        reading = LookUpHistory(request, result, location.runLogPath, upkeep ? &*upkeep : nullptr);
        if (names.previous)
            result.waiting = LookAtWaitingImport(location, request.decide != nullptr || request.append);
        run.Finish(location, complete ? Decide(request, result) : RunDecision::Replace);
        DropIdleWarnings(result);
    }
    // Still under the lock, so that no other run writes into the log meanwhile, and before the
    // run says how it ended.
    AppendHistory(request, result, reading);
    return result;
}

std::int64_t WarningPlacesOf(const BatchResult& result)
{
    std::int64_t places = result.warningPlacesNotKept;
    for (const BatchWarning& warning : result.warnings)
        places += WarningPlaces(warning);
    return places;
}

bool RunNeedsDecision(const BatchResult& result)
{
    if (!result.Clean() || result.waiting.present)
        return true;
    return std::any_of(result.reports.begin(), result.reports.end(),
                       [](const ReportResult& report) { return report.HeldNoMeasurementData(); });
}

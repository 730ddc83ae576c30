// The batch run: one fresh import file for a list of reports, whole or not at all. Reports
// that are the import file itself are found by identity before anything is removed. Then the
// old import file is removed; if it cannot be, nothing is converted, since new records behind
// old ones would be imported twice. The records go into a temporary file of the run's own in
// the report folder, created at the first report that opens (so a run in which no report opens
// leaves no import file), and only a run that reached its end renames it to QASTOR11.TMP; a
// stop request, a fault of the new file or a crash leaves at most that temporary file, never a
// cut import file. One converter serves the whole run, one report at a time, so memory does
// not grow with the reports. A report that cannot be opened or read whole is noted and the run
// goes on; a fault of the new import file stops the run at once, since every later report
// would fail the same way.
#include "batch/BatchRun.h"

#include "batch/DatabaseFolder.h"
#include "batch/ImportLocation.h"
#include "batch/OldImportFile.h"
#include "batch/PathIdentity.h"
#include "batch/ReportChecks.h"
#include "batch/ReportFile.h"
#include "batch/TemporaryImport.h"
#include "convert/ImportWriter.h"
#include "convert/ReportConverter.h"
#include "convert/ReportReader.h"

#include <set>
#include <utility>
#include <variant>

namespace
{
/// Marks the reports that are the old import file, by whatever path or link they are listed.
/// Only a run with an old import file needs to look at every report beforehand.
std::vector<bool> ReportsThatAreTheImportFile(const BatchRequest& request,
                                              const std::optional<FileIdentity>& importIdentity)
{
    std::vector<bool> marked(request.reportPaths.size(), false);
    if (!importIdentity)
        return marked;
    for (std::size_t i = 0; i < marked.size(); ++i)
        marked[i] = IdentityOfPath(request.reportPaths[i]) == importIdentity;
    return marked;
}

/// The run in progress: the result it builds and the new import file it writes.
class CRun
{
public:
    CRun(const BatchRequest& request, BatchResult& result)
        : m_request(request), m_result(result), m_converter(ConvertOptions{request.databaseFolder, request.naming}),
          m_checks(request.naming)
    {}

    /// Converts the reports one by one until the list ends, a stop request or a fault of the
    /// new file.
    void ConvertAll(const std::string& folder, const std::vector<bool>& isImportFile,
                    const std::optional<FileIdentity>& importIdentity, const BatchProgress& progress);
    /// Renames the new file into place after a run that reached its end, else removes it.
    void Finish();

private:
    enum class Step
    {
        Next, ///< go on with the next report
        Stop, ///< the run ends here
    };

    Step ConvertOne(std::size_t index, const std::string& folder, bool isImportFile,
                    const std::optional<FileIdentity>& importIdentity);
    std::size_t Problem(BatchProblem problem)
    {
        m_result.problems.push_back(std::move(problem));
        return m_result.problems.size() - 1;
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
    std::set<FileIdentity> m_seen; ///< identities of the reports so far
    // The memory each report's reader and writer work in, kept from one report to the next.
    CReportReader::KeptMemory m_readMemory;
    KeptBuffer m_writeMemory;
};

void CRun::ConvertAll(const std::string& folder, const std::vector<bool>& isImportFile,
                      const std::optional<FileIdentity>& importIdentity, const BatchProgress& progress)
{
    const std::size_t total = m_request.reportPaths.size();
    m_result.reports.reserve(total);
    for (std::size_t i = 0; i < total; ++i)
    {
        if (StopRequested(m_request.stop))
        {
            m_result.interrupted = true;
            return;
        }
        const Step step = ConvertOne(i, folder, isImportFile[i], importIdentity);
        if (m_result.interrupted)
            return;
        if (progress)
            progress(i + 1, total);
        if (step == Step::Stop)
            return;
    }
}

CRun::Step CRun::ConvertOne(std::size_t index, const std::string& folder, bool isImportFile,
                            const std::optional<FileIdentity>& importIdentity)
{
    const std::string& reportPath = m_request.reportPaths[index];
    ReportResult& report = m_result.reports.emplace_back();
    report.reportPath = reportPath;
    using Kind = BatchProblem::Kind;
    using Consequence = BatchProblem::Consequence;

    if (isImportFile)
    {
        ReportFailed(report, {Kind::ReportIsImportFile, reportPath, {}, Consequence::None});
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
    if (file.Identity() == importIdentity || (m_temporary.IsOpen() && file.Identity() == m_temporary.Identity()))
    {
        ReportFailed(report, {Kind::ReportIsImportFile, reportPath, {}, Consequence::None});
        return Step::Next;
    }
    report.listedBefore = !m_seen.insert(file.Identity()).second;

    if (!m_temporary.IsOpen())
    {
        if (const std::error_code error = m_temporary.Create(folder))
        {
            report.problem = Problem({Kind::FolderNotWritable, folder, error, Consequence::RunStopped});
            m_result.stopped = true;
            return Step::Stop;
        }
    }

    CReportReader reader(file, CReportReader::kChunkBytes, m_readMemory);
    CImportWriter writer(m_temporary, m_writeMemory);
    m_checks.Start(reportPath);
    const ConvertOutcome outcome = m_converter.ConvertStreams(reader, writer, &m_checks);
    writer.Flush();
    m_checks.Finish(outcome, m_result.warnings);
    if (m_result.warnings.size() > kWarningsKept)
    {
        m_result.warningsNotKept += m_result.warnings.size() - kWarningsKept;
        m_result.warnings.resize(kWarningsKept);
    }
    report.dim2Records = outcome.dim2Records;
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
    if (outcome.status == ConvertOutcome::Status::ReportReadFailed)
        ReportFailed(report, {Kind::ReportNotRead, reportPath, outcome.error, kept});
    else if (outcome.status == ConvertOutcome::Status::NotAReport)
        ReportFailed(report, {Kind::ReportNotAReport, reportPath, {}, Consequence::None, outcome.foreign});
    else if (file.ChangedSinceOpen())
        ReportFailed(report, {Kind::ReportChanged, reportPath, {}, kept});
    else
    {
        report.converted = true;
        ++m_result.reportsConverted;
    }
    return Step::Next;
}

void CRun::Finish()
{
    if (m_result.interrupted)
        Problem({BatchProblem::Kind::Interrupted, {}, {}, BatchProblem::Consequence::None});
    if (m_temporary.IsOpen() && !m_result.interrupted && !m_result.stopped)
    {
        const std::error_code error = m_temporary.Place(m_result.importPath);
        if (!error)
        {
            m_result.importWritten = true;
            return;
        }
        Problem({BatchProblem::Kind::ImportNotPlaced, m_result.importPath, error, BatchProblem::Consequence::None});
    }
    m_result.dim2Records = 0; // no new import file holds them
    const std::string temporaryPath = m_temporary.Path();
    if (const std::error_code error = m_temporary.Discard())
        Problem({BatchProblem::Kind::TemporaryNotRemoved, temporaryPath, error, BatchProblem::Consequence::None});
}
} // namespace

BatchResult ProcessReports(const BatchRequest& request, const BatchProgress& progress)
{
    BatchResult result;
    result.reportsListed = request.reportPaths.size();
    std::variant<ImportLocation, BatchProblem> resolved = ResolveImportLocation(request);
    if (BatchProblem* problem = std::get_if<BatchProblem>(&resolved))
    {
        result.problems.push_back(std::move(*problem));
        return result;
    }
    const ImportLocation& location = std::get<ImportLocation>(resolved);
    result.importPath = location.importPath;

    const std::optional<FileIdentity> importIdentity = IdentityOfPath(result.importPath);
    const std::vector<bool> isImportFile = ReportsThatAreTheImportFile(request, importIdentity);
    if (StopRequested(request.stop))
    {
        result.interrupted = true;
        result.problems.push_back({BatchProblem::Kind::Interrupted, {}, {}, BatchProblem::Consequence::None});
        return result;
    }

    using Removal = OldImportRemoval::Result;
    const OldImportRemoval removal = RemoveOldImportFile(result.importPath);
    switch (removal.result)
    {
    case Removal::Removed:
        result.oldImport = OldImportFile::Removed;
        break;
    case Removal::NothingThere:
        result.oldImport = OldImportFile::NoneThere;
        break;
    case Removal::HeldOpen:
    case Removal::Failed:
        result.oldImport = OldImportFile::Kept;
        result.problems.push_back({removal.result == Removal::HeldOpen ? BatchProblem::Kind::OldImportHeldOpen
                                                                       : BatchProblem::Kind::OldImportNotRemoved,
                                   result.importPath, removal.error, BatchProblem::Consequence::NothingConverted});
        return result;
    }

    CRun run(request, result);
    run.ConvertAll(location.reportFolder, isImportFile, importIdentity, progress);
    run.Finish();
    // Warnings are doubts about records that were written: a run that wrote none has none.
    if (!result.importWritten || result.dim2Records == 0)
    {
        result.warnings.clear();
        result.warningsNotKept = 0;
    }
    else if (std::optional<BatchWarning> folder = DatabaseFolderWarning(request.databaseFolder))
        result.warnings.insert(result.warnings.begin(), std::move(*folder));
    return result;
}

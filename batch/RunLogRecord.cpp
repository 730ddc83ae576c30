// A run as the run log keeps it: one entry of plain values made from the request and the
// result, with the kinds of warnings and problems under names that stay the same from one
// version to the next, since the log outlives the program that wrote it.
#include "batch/RunLogRecord.h"

#include "batch/ImportLocation.h"
#include "platform/MachineTime.h"
#include "runlog/RunLogKeys.h"

#include <span>
#include <vector>

std::string_view WarningKindName(BatchWarning::Kind kind)
{
    using Kind = BatchWarning::Kind;
    switch (kind)
    {
    case Kind::UnreadableRow:
        return "unreadable row";
    case Kind::ShortRow:
        return "short row";
    case Kind::DecimalComma:
        return "decimal comma";
    case Kind::NumberOutOfRange:
        return "number out of range";
    case Kind::ColumnOrder:
        return "column order";
    case Kind::EmptyName:
        return "empty name";
    case Kind::EscapeInName:
        return "escape in name";
    case Kind::EndOfTextByte:
        return "end-of-text byte";
    case Kind::NulCutLine:
        return "NUL cut line";
    case Kind::CutReport:
        return "cut report";
    case Kind::Mended:
        return "structure bytes as blanks";
    case Kind::NoDatabaseFolder:
        return "no database folder";
    case Kind::DatabaseFolderNotFound:
        return "database folder not found";
    case Kind::DatabaseFolderNoDbd:
        return "database folder without .DBD";
    case Kind::ConvertedBefore:
        return "converted before";
    case Kind::StationFile:
        return "station file";
    }
    return "warning";
}

std::string_view ProblemKindName(BatchProblem::Kind kind)
{
    using Kind = BatchProblem::Kind;
    // The default label here silences that usual compiler check, so a new report kind without its
    // own case is logged as "problem" without notice.
    switch (kind)
    {
    case Kind::ReportIsImportFile:
        return "is the import file";
    case Kind::ReportIsUnfinished:
        return "is an unfinished import file";
    case Kind::ReportIsBackup:
        return "is the backup";
    case Kind::ReportIsLockFile:
        return "is the lock file";
    case Kind::ReportIsRunLog:
        return "is the run log";
    case Kind::ReportNotOpened:
        return "not opened";
    case Kind::ReportNotRegular:
        return "not a regular file";
    case Kind::ReportNotRead:
        return "not read to its end";
    case Kind::ReportChanged:
        return "changed while read";
    case Kind::ReportNotAReport:
        return "not a report";
    case Kind::FolderNotWritable:
        return "folder not writable";
    case Kind::ImportNotWritten:
        return "import file not written";
    default:
        return "problem"; // the run's own problems, which no report causes
    }
}

std::string_view RunLogOutcome(const BatchResult& result)
{
    if (result.importWritten)
        return kRunLogOutcomeConverted;
    for (const BatchProblem& problem : result.problems)
    {
        if (problem.kind != BatchProblem::Kind::Interrupted)
            return kRunLogOutcomeFailed;
    }
    return kRunLogOutcomeNothingChanged;
}

namespace
{
/// A run's line, or with `placing` the line before its new file takes the name, which gives
/// the records as the new file holds them.
void WriteLineOf(CRunLogLineWriter& line, const BatchRequest& request, const BatchResult& result,
                 const RunLogContext& context, const RunLogKeeping* placing)
{
    RunLogEntry run;
    run.time = context.time;
    run.user = context.user;
    run.host = context.host;
    run.program = request.program;
    run.version = context.version;
    run.databaseFolder = request.databaseFolder;
    run.naming = request.naming == NamingChoice::Dimension ? "dimension" : "feature";
    // Every choice with where it came from, once anything but the default reading was in force.
    if (result.reading.IsWorthTelling())
        run.reading = ReadingInForceText(result.reading);
    run.outcome = std::string(RunLogOutcome(result));
    const bool recordsPlaced = result.importWritten || placing != nullptr;
    if (recordsPlaced)
    {
        run.importFile = kImportFileName;
        run.importSize = static_cast<std::int64_t>(result.importBytes);
        run.importHash = result.importHash;
    }
    if (placing != nullptr)
        line.BeginPlacing(run, *placing);
    else
        line.Begin(run, result.keeping.Empty() ? nullptr : &result.keeping);

    // Each report is written from the result as it stands, through memory kept from one
    // report to the next.
    CLocalTimes times;
    std::vector<RunLogCountView> warnings;
    std::size_t countsAt = 0; // where the next report's warnings start in result.warningCounts
    auto path = result.paths.begin();
    for (std::size_t i = 0; i < result.reports.size() && !line.Failed(); ++i, ++path)
    {
        const ReportResult& report = result.reports[i];
        const ReportFacts& facts = report.facts;
        RunLogReportView logged;
        logged.path = *path;
        char modified[kIso8601Bytes];
        if (report.opened)
        {
            logged.size = static_cast<std::int64_t>(facts.size);
            logged.modified =
                std::string_view(modified, WriteIso8601(times.At(UnixSecondsOfFileTime(facts.modifiedTime)), modified));
        }
        logged.hash = report.Hash();
        // Records that reached no import file are none.
        logged.records = recordsPlaced ? report.dim2Records : 0;
        warnings.clear();
        if (report.warned)
        {
            countsAt = result.warningCounts.ForEachOfReport(countsAt, [&](const ReportWarningCount& count) {
                warnings.push_back({WarningKindName(count.kind), count.count});
            });
        }
        if (report.convertedBefore)
            warnings.push_back({WarningKindName(BatchWarning::Kind::ConvertedBefore), 1});
        logged.warnings = warnings;
        RunLogCountView problem;
        if (report.problem)
        {
            problem = {ProblemKindName(result.problems[*report.problem].kind), 1};
            logged.problems = std::span<const RunLogCountView>(&problem, 1);
        }
        line.Report(logged);
    }
}
} // namespace

void WriteRunLogLineOf(CRunLogLineWriter& line, const BatchRequest& request, const BatchResult& result,
                       const RunLogContext& context)
{
    WriteLineOf(line, request, result, context, nullptr);
}

void WritePlacingLineOf(CRunLogLineWriter& line, const BatchRequest& request, const BatchResult& result,
                        const RunLogContext& context, const RunLogKeeping& planned)
{
    WriteLineOf(line, request, result, context, &planned);
}

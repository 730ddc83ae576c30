// The preview of a list of reports: each is converted, with the run's own converter and
// checks, into a sink that keeps nothing, while the preview's rows watch. The code page of a
// report's text is read from its first bytes before it is converted.
#include "preview/PreviewRun.h"

#include "batch/DatabaseFolder.h"
#include "batch/DiscardSink.h"
#include "batch/ImportLocation.h"
#include "batch/ObserverPair.h"
#include "batch/ReportChecks.h"
#include "batch/RunConvertOptions.h"
#include "batch/StationFile.h"
#include "codec/RtfText.h"
#include "convert/ImportWriter.h"
#include "convert/ReportConverter.h"
#include "convert/ReportReader.h"
#include "platform/PathSeparator.h"
#include "platform/ReportFile.h"
#include "preview/PreviewRows.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace
{
using Kind = BatchProblem::Kind;
using Consequence = BatchProblem::Consequence;

/// How much of a report's start is looked at for its code page: the RTF header names it in
/// its first line.
constexpr std::size_t kHeadBytes = 4096;

/// The code page that the report's first bytes name; 0 when they name none or cannot be read.
int CodePageOfReport(const std::string& path, const StopFlag* stop)
{
    CReportFile file(stop);
    if (file.Open(path).opened != CReportFile::Opened::Regular)
        return 0;
    std::array<char, kHeadBytes> head{};
    std::size_t size = 0;
    while (size < head.size())
    {
        const SourceRead read = file.Read(head.data() + size, head.size() - size);
        if (read.count == 0)
            break;
        size += read.count;
    }
    return AnsiCodePageOfReport(std::string_view(head.data(), size));
}
} // namespace

std::string PreviewReportName(const std::string& path)
{
    return std::string(FileNameOf(path));
}

PreviewResult PreviewReports(const BatchRequest& request, const BatchProgress& progress)
{
    PreviewResult preview;
    BatchResult& result = preview.checks;
    result.reportsListed = request.reportPaths.size();
    if (request.reportPaths.empty())
    {
        result.problems.push_back({Kind::NoReportListed, {}, {}, Consequence::NothingChanged});
        return preview;
    }
    // The station file of the report folder (that of the first report, when none is named)
    // counts as it does for a run.
    const std::string first(request.reportPaths.front());
    const std::string stationFolder =
        request.reportFolder.empty() ? first.substr(0, NameStartOf(first)) : request.reportFolder;
    std::optional<BatchWarning> stationWarning;
    result.reading = ReadingOfFolder(request, stationFolder, stationWarning);
    if (stationWarning)
        result.warnings.push_back(std::move(*stationWarning));
    const ConvertOptions options = RunConvertOptions(request, result.reading.choices);
    CReportConverter converter(options);
    CReportChecks checks(request.naming, result.reading.choices.bDecodeNames);
    CPreviewRows rows(preview.table, options);
    CObserverPair both(rows, checks);
    CReportReader::KeptMemory readMemory;
    KeptBuffer writeMemory;
    const auto failed = [&](ReportResult& report, BatchProblem problem) {
        result.problems.push_back(std::move(problem));
        report.problem = result.problems.size() - 1;
        ++result.reportsFailed;
    };

    const std::size_t total = request.reportPaths.size();
    result.paths = request.reportPaths;
    result.reports.reserve(total);
    auto next = request.reportPaths.begin();
    for (std::size_t i = 0; i < total; ++i, ++next)
    {
        if (StopRequested(request.stop))
        {
            result.interrupted = true;
            result.problems.push_back({Kind::Interrupted, {}, {}, Consequence::None});
            break;
        }
        const std::string& path = *next;
        ReportResult& report = result.reports.emplace_back();
        CReportFile file(request.stop);
        const CReportFile::Opening opening = file.Open(path);
        if (opening.opened == CReportFile::Opened::NotRegular)
            failed(report, {Kind::ReportNotRegular, path, {}, Consequence::None});
        else if (opening.opened != CReportFile::Opened::Regular)
            failed(report, {Kind::ReportNotOpened, path, opening.error, Consequence::None});
        else
        {
            rows.Start(PreviewReportName(path), CodePageOfReport(path, request.stop));
            checks.Start(path);
            CReportReader reader(file, CReportReader::kChunkBytes, readMemory);
            CDiscardSink sink;
            CImportWriter writer(sink, writeMemory);
            const ConvertOutcome outcome = converter.ConvertStreams(reader, writer, &both);
            writer.Flush();
            checks.Finish(outcome, result.warnings);
            if (result.warnings.size() > kWarningsKept)
            {
                result.warningsNotKept += result.warnings.size() - kWarningsKept;
                result.warnings.resize(kWarningsKept);
            }
            report.dim2Records = outcome.dim2Records;
            result.dim2Records += outcome.dim2Records;
            if (file.Stopped())
            {
                result.interrupted = true;
                result.problems.push_back({Kind::Interrupted, {}, {}, Consequence::None});
                break;
            }
            if (std::optional<BatchProblem> problem = ConversionProblem(outcome, path, Consequence::None))
                failed(report, std::move(*problem));
            else
            {
                report.converted = true;
                ++result.reportsConverted;
            }
        }
        if (progress)
            progress(i + 1, total);
    }
    if (result.dim2Records > 0)
    {
        if (std::optional<BatchWarning> folder = DatabaseFolderWarning(request.databaseFolder))
            result.warnings.insert(result.warnings.begin(), std::move(*folder));
    }
    return preview;
}

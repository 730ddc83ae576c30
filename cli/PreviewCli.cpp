// The preview from the command line: the table on standard output (aligned on a terminal,
// tab-separated for a program), the CSV file, and on standard error what a run would tell.
#include "cli/PreviewCli.h"

#include "batch/BatchProblem.h"
#include "batch/BatchSummary.h"
#include "cli/BatchCli.h"
#include "cli/ReportArguments.h"
#include "platform/Files.h"
#include "preview/PreviewRun.h"

#include <utility>

int RunPreviewCli(const BatchRequest& request, const PreviewCliRequest& preview, std::ostream& out, std::ostream& err,
                  std::vector<BatchProblem> argumentProblems)
{
    PreviewResult result = PreviewReports(request);
    PrependProblems(result.checks, std::move(argumentProblems));
    const CPreviewTable& table = result.table;
    bool failed = !result.checks.Succeeded();

    if (preview.printTable)
    {
        for (const std::string& line : table.FillLines())
            err << kBatchProgramName << ": " << line << '\n';
        // In pieces, so that the cells of a long table are never all held at once: the
        // aligned form is measured first, then written.
        constexpr std::size_t kPiece = 1000;
        std::vector<std::size_t> widths;
        if (preview.aligned)
        {
            for (std::size_t first = 0; first == 0 || first < table.RowCount(); first += kPiece)
                WidenColumns(table.Rows(first, kPiece), widths);
        }
        for (std::size_t first = 0; first == 0 || first < table.RowCount(); first += kPiece)
        {
            TextRows rows = table.Rows(first, kPiece);
            if (first > 0)
                rows.erase(rows.begin()); // the heading stands once, at the top
            out << (preview.aligned ? AlignedTableText(rows, widths) : TabSeparatedText(rows));
        }
    }
    if (preview.csvFile)
    {
        if (const std::error_code error = WriteFileBytes(*preview.csvFile, table.CsvBytes(preview.csvFormat)))
        {
            err << kBatchProgramName << ": cannot write the CSV file '" << VisiblePath(*preview.csvFile)
                << "': " << SystemReasonText(error) << '\n';
            failed = true;
        }
    }

    const BatchSummary summary = ComposeSummary(result.checks, kSummaryNoLimit);
    PrintSummaryLists(summary, err);
    if (const std::string limit = table.LimitNote(); !limit.empty())
        err << kBatchProgramName << ": " << limit << '\n';
    const std::size_t warnings = result.checks.warnings.size() + result.checks.warningsNotKept;
    err << kBatchProgramName << ": previewed " << result.checks.reportsConverted
        << (result.checks.reportsConverted == 1 ? " report (" : " reports (") << table.TotalRows()
        << (table.TotalRows() == 1 ? " record)" : " records)");
    if (warnings > 0)
        err << "; " << warnings << (warnings == 1 ? " warning" : " warnings");
    err << "; no import file was written\n" << std::flush;
    if (!out.flush())
    {
        err << kBatchProgramName << ": cannot write the table to standard output\n" << std::flush;
        failed = true;
    }
    const bool strictFailure = preview.strict && warnings > 0;
    return failed || strictFailure ? 1 : 0;
}

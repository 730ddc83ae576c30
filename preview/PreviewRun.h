#pragma once

#include "batch/BatchRun.h"
#include "preview/PreviewTable.h"

/// What a preview of reports found: the table of their rows, and the problems and warnings a
/// run of the same reports would give, in a BatchResult that names no import file.
struct PreviewResult
{
    CPreviewTable table;
    BatchResult checks;
};

/// Converts the reports of the request, in order, as a run would, into a table instead of an
/// import file: nothing is written, no lock is taken and no file of the report folder is
/// touched. A report that cannot be opened or read, or is no report, is a problem of the
/// result; the run's warnings come with it.
PreviewResult PreviewReports(const BatchRequest& request, const BatchProgress& progress = {});

/// The name a report is shown with in the table: its file name, without the folder.
std::string PreviewReportName(const std::string& path);

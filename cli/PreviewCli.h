#pragma once

#include "batch/BatchRun.h"
#include "codec/CsvText.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

/// What the command line asks of a preview.
struct PreviewCliRequest
{
    bool printTable = false;            ///< --preview: the table goes to standard output
    bool aligned = false;               ///< the table in aligned columns (for a terminal), else tab-separated
    std::optional<std::string> csvFile; ///< --csv: the table is written there as CSV
    bool strict = false;                ///< a warning makes the exit status 1
    CsvFormat csvFormat;                ///< the CSV file's separator and decimal mark
};

/// The preview of the request's reports: prints the table, writes the CSV file, and tells the
/// problems and warnings on `err` as a run does. Writes no import file. Gives the exit status:
/// 0, or 1 for a problem (a CSV file or a table that could not be written among them) or,
/// when strict, a warning.
/// `argumentProblems` are those of the arguments (a folder that could not be listed), told first.
int RunPreviewCli(const BatchRequest& request, const PreviewCliRequest& preview, std::ostream& out, std::ostream& err,
                  std::vector<BatchProblem> argumentProblems = {});

#pragma once

#include "batch/BatchRun.h"
#include "codec/CsvText.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

/// The program name that the command-line converter uses in its texts.
inline constexpr const char* kBatchProgramName = "rtf2qastor11-batch";

/// What the command line asks for.
struct BatchCliCommand
{
    enum class Action
    {
        Run,
        Help,
        Version,
        History, ///< --history: print the runs of a folder's run log
        Restore, ///< --restore: put a kept import file back
        UsageError,
    };

    Action action = Action::Run;
    /// Filled for Run, but for the report folder, which ReportFolderFor decides once every
    /// report is known.
    BatchRequest request;
    std::optional<std::string> reportFolder; ///< --report-folder, when given
    std::optional<std::string> filesFrom;    ///< --files-from: a file of report paths, "-" for standard input
    bool nullSeparated = false;              ///< --null: the list's entries end in NUL bytes, not lines
    bool strict = false;                     ///< --strict: a warning makes the exit status 1
    bool preview = false;                    ///< --preview: print the table of the records, write no import file
    std::optional<std::string> csvFile;      ///< --csv: write that table as CSV, and no import file
    std::optional<char> csvSeparator;        ///< --csv-separator: the CSV file's field separator
    std::optional<char> csvDecimal;          ///< --csv-decimal: the CSV file's decimal mark
    bool json = false;                       ///< --json: the history as the log's lines
    std::string historyFolder;               ///< the folder of --history; "." when none is given
    std::optional<std::string> restoreFile;  ///< --restore: the kept import file to put back
    std::string error;                       ///< what is wrong, for UsageError
};

/// What the program around the command-line converter hands it besides the arguments.
struct BatchCliEnvironment
{
    std::FILE* standardInput = stdin; ///< read by "--files-from -"
    bool showProgress = false;        ///< draw a progress line on err for a run over a second
    const StopFlag* stop = nullptr;   ///< the stop request, set by the program's signal handling
    BatchProgress afterReport;        ///< called after each report and its progress line
    bool outputIsTerminal = false;    ///< out is a terminal: a preview aligns its columns
    CsvFormat csvLocale;              ///< the user's locale's CSV format (see UserCsvFormat)
};

/// Reads the arguments that follow the program name. Neither the --files-from list nor the
/// folders among the REPORTs are read here.
BatchCliCommand ParseBatchCli(std::vector<std::string> args);

/// The report folder of a run: the one --report-folder gave, else the folder of the first
/// report, the path up to and with its last separator ("in/a.rtf" gives "in/"), "./" for a bare
/// name, and on Windows the drive alone for "Z:a.rtf" (that drive's current folder). `reports`
/// are all of the run's, as the folders among the arguments and the list give them; empty
/// when there are none and none was given.
std::string ReportFolderFor(const std::optional<std::string>& given, const CReportPaths& reports);

struct BatchSummary;

/// Writes a run's problems, notes and warnings to `err`, one a line after the program name.
void PrintSummaryLists(const BatchSummary& summary, std::ostream& err);

/// The usage text, ending with a line break.
std::string BatchCliUsage();

/// Runs the command-line converter on the arguments that follow the program name. Returns the
/// exit status: 0 when every report converted, 1 when any problem occurred (a stopped run and
/// a result that could not be written to out among them), 2 for a usage error.
int RunBatchCli(std::vector<std::string> args, std::ostream& out, std::ostream& err,
                const BatchCliEnvironment& environment);
/// The same with standard input, no stop request and, when showProgress, a progress line.
int RunBatchCli(std::vector<std::string> args, std::ostream& out, std::ostream& err, bool showProgress = false);

/// The whole program: installs the stop signals, runs the converter on std::cout and
/// std::cerr, and ends by the signal that stopped it, if one did before the new import file was
/// in place; else gives the exit status (a stop that came later does not undo the file).
int RunBatchProgram(std::vector<std::string> args, bool showProgress, const BatchProgress& afterReport = {});

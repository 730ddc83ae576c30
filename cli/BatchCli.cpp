// The command-line converter as a function: arguments and two streams in, exit status out.
// Options may stand anywhere before "--", as "--name value" or "--name=value"; a later
// option of the same name wins. A --files-from list is read whole, after the arguments' reports,
// before the run touches anything, so that the import file in it is seen and a list that
// cannot be read changes nothing.
#include "cli/BatchCli.h"

#include "batch/BatchSummary.h"
#include "batch/BatchVersion.h"
#include "batch/ImportLocation.h"
#include "cli/HistoryCommand.h"
#include "cli/PreviewCli.h"
#include "cli/ProgressLine.h"
#include "cli/ReportArguments.h"
#include "cli/ReportList.h"
#include "cli/RestoreCommand.h"
#include "cmdline/CommandLineReader.h"
#include "cmdline/CommandLineTexts.h"
#include "convert/ErrnoFailure.h"
#include "platform/ConsoleStreams.h"
#include "platform/PathSeparator.h"
#include "platform/StopSignals.h"
#include "platform/UserLocale.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>

namespace
{
// Turns an argument list into one action, carries it out and gives back an exit status.
// ParseBatchCli fills a BatchCliCommand or a usage error, and RunCli acts on it: help, version,
// usage errors, history and restore return early, while a conversion or preview goes on. That path
// gathers the reports first, from the arguments and then the list, because the report folder may
// be derived from the first of them, and then hands one BatchRequest to the preview or to
// ProcessReportsInto. RunBatchCli and RunBatchProgram wrap RunCli, the latter adding the signals,
// terminal and locale of a real process.
constexpr int kExitSuccess = 0;
// Also the status when --strict turns a mere warning into a failure and when standard output could
// not be written, so 1 does not by itself mean that the import file is missing.
constexpr int kExitProblems = 1;
constexpr int kExitUsage = 2;
constexpr std::chrono::seconds kProgressDelay{1};
/// Where the help's descriptions of the options begin.
constexpr std::size_t kHelpColumn = 26;

/// The converter's own options; the help, the version and "--" are every program's.
enum class Option
{
    // A new value needs two more things: a row in kOptions, which gives its spelling, and a case
    // in ParseBatchCli, whose switch over these values has no default.
    DatabaseFolder,
    NameBy,
    ReportFolder,
    FilesFrom,
    Null,
    Wait,
    Strict,
    Preview,
    Csv,
    AllowRepeat,
    History,
    Json,
    KeepImports,
    KeepDays,
    Restore,
    Append,
    Fill,
    DecimalComma,
    DecodeNames,
    NoDecimalComma,
    NoDecodeNames,
    CsvSeparator,
    CsvDecimal,
};
// The rows that set takesValue are those whose case in ParseBatchCli reads the value; the cases of
// the other rows ignore it. The two must be changed together. Designated initializers also have to
// follow the order in which CommandLineOption declares its members.
constexpr CommandLineOption<Option> kOptions[] = {
    {.name = "--database-folder", .id = Option::DatabaseFolder, .takesValue = true},
    {.name = "--name-by", .id = Option::NameBy, .takesValue = true},
    {.name = "--report-folder", .id = Option::ReportFolder, .takesValue = true},
    {.name = "--files-from", .id = Option::FilesFrom, .takesValue = true},
    {.name = "--null", .id = Option::Null},
    {.name = "--wait", .id = Option::Wait, .takesValue = true},
    {.name = "--strict", .id = Option::Strict},
    {.name = "--preview", .id = Option::Preview},
    {.name = "--csv", .id = Option::Csv, .takesValue = true},
    {.name = "--allow-repeat", .id = Option::AllowRepeat},
    {.name = "--history", .id = Option::History},
    {.name = "--json", .id = Option::Json},
    {.name = "--keep-imports", .id = Option::KeepImports, .takesValue = true},
    {.name = "--keep-days", .id = Option::KeepDays, .takesValue = true},
    {.name = "--restore", .id = Option::Restore, .takesValue = true},
    {.name = "--append", .id = Option::Append},
    {.name = "--fill", .id = Option::Fill, .takesValue = true},
    {.name = "--decimal-comma", .id = Option::DecimalComma},
    {.name = "--decode-names", .id = Option::DecodeNames},
    {.name = "--no-decimal-comma", .id = Option::NoDecimalComma},
    {.name = "--no-decode-names", .id = Option::NoDecodeNames},
    {.name = "--csv-separator", .id = Option::CsvSeparator, .takesValue = true},
    {.name = "--csv-decimal", .id = Option::CsvDecimal, .takesValue = true},
};

/// The CSV file's format: the locale's, with what the command line names over it. A choice that
/// takes the other's character moves that one out of the way.
CsvFormat CsvFormatOf(const BatchCliCommand& command, const CsvFormat& locale)
{
    // Starts from the locale and overrides what was named. When both characters are named, neither
    // is adjusted here, because ParseBatchCli has already refused an equal pair.
    CsvFormat format = locale;
    if (command.csvDecimal)
    {
        format.decimalMark = *command.csvDecimal;
        // With a locale of separator , and mark . the option --csv-decimal , would give a comma
        // for both, and 1,5 would read as two fields; the separator then becomes a semicolon. That
        // cannot collide again, as the parser lets only . and , through as marks.
        if (!command.csvSeparator && format.separator == format.decimalMark)
            format.separator = ';';
    }
    if (command.csvSeparator)
    {
        format.separator = *command.csvSeparator;
        // The mirror case: a locale of separator ; and mark , with --csv-separator , moves the
        // mark to a point. No separator that the parser accepts is a point, so the two stay
        // different.
        if (!command.csvDecimal && format.decimalMark == format.separator)
            format.decimalMark = '.';
    }
    return format;
}

// Builds a fresh command, so nothing that was parsed before the error is carried along. RunCli
// reads just the action and the error text of such a command.
BatchCliCommand UsageError(std::string error)
{
    BatchCliCommand command;
    command.action = BatchCliCommand::Action::UsageError;
    command.error = std::move(error);
    return command;
}

/// A whole number from `least` to `most`, as an option's value.
std::optional<int> WholeNumber(const std::string& value, int least, int most)
{
    int number = 0;
    const char* end = value.data() + value.size();
    // from_chars skips no blanks, takes no plus sign and does not depend on the locale. It reports
    // a number too large for an int as an error instead of wrapping it.
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    // The test of stop against end refuses text after the digits: "12x" parses as 12 but stops one
    // character early. A value such as "-5" parses whole and is then turned away by `least`, which
    // is 0 or 1 for the options here.
    if (value.empty() || error != std::errc() || stop != end || number < least || number > most)
        return std::nullopt;
    return number;
}

/// The seconds of --wait: a whole number from 0 to a day.
std::optional<int> WaitSeconds(const std::string& value)
{
    // This comes to 86400, and the bound is inclusive: 86400 is accepted, 86401 is a usage error.
    constexpr int kLongestWait = 24 * 60 * 60;
    return WholeNumber(value, 0, kLongestWait);
}
} // namespace

// Finds the folder that takes the import file and names the station file. RunCli calls it after
// the folders among the arguments were expanded and the list was read, since `reports` must be in
// its final order.
std::string ReportFolderFor(const std::optional<std::string>& given, const CReportPaths& reports)
{
    // A given folder is passed on exactly as typed and the reports are not looked at.
    if (given)
        return *given;
    // Calling front() on an empty list would be undefined behaviour, so an empty list gives an
    // empty folder.
    if (reports.empty())
        return {};
    const std::string first(reports.front());
    // The index at which the file name begins serves as the length of the folder part. For
    // "in/a.rtf" with the name at 3 the result is "in/", its separator kept; 0 means that the path
    // has no folder part.
    const std::size_t folderEnd = NameStartOf(first);
    // A path like "C:a.rtf" has no separator, yet it means the current folder of drive C, so "C:"
    // is kept where "./" could point to another drive. A plain "a.rtf" gives "./". For a path
    // shorter than two characters substr simply returns what there is.
    if (folderEnd == 0)
        return IsDriveAlone(std::string_view(first).substr(0, 2)) ? first.substr(0, 2) : std::string("./");
    return first.substr(0, folderEnd);
}

std::string BatchCliUsage()
{
    // The text is put together in pieces because the program name goes in three times and the
    // options common to other programs come from CommonOptionsHelp. The defaults and limits it
    // mentions are plain words, not taken from the constants, so a change to one of them has to be
    // repeated here.
    std::string usage = "Usage: ";
    usage += kBatchProgramName;
    usage += " [--database-folder DIR] [--name-by dimension|feature] [--report-folder DIR]\n"
             "       [--fill by-position|by-name] [--decimal-comma] [--decode-names]\n"
             "       [--files-from FILE [--null]] [--wait SECONDS] [--strict] [--append]\n"
             "       [REPORT...]\n"
             "   or: ";
    usage += kBatchProgramName;
    usage += " --history [--json] [FOLDER]\n"
             "   or: ";
    usage += kBatchProgramName;
    usage += " --restore KEPT-FILE\n"
             "Converts the RTF inspection reports, in the order given, into one fresh import file\n"
             "QASTOR11.TMP in the report folder.\n"
             "\n"
             "  --database-folder DIR   database folder that the import file names (default: none)\n"
             "  --name-by dimension|feature\n"
             "                          which name serves as the variable name (default: feature)\n"
             "  --fill by-position|by-name\n"
             "                          how the record's four number fields take the row's\n"
             "                          numbers: by their position (default), or by the\n"
             "                          heading's names, as if the columns stood in the order\n"
             "                          MEAS NOMINAL +TOL -TOL; a heading without a measured\n"
             "                          value, NOMINAL and +TOL is filled by position\n"
             "  --decimal-comma         read a comma between the digits of a number without a\n"
             "                          point (1,5125) as its decimal point\n"
             "  --decode-names          write RTF escapes in part, dimension and feature names\n"
             "                          (\\'c4, \\uN) as their characters, in code page 1252;\n"
             "                          the names in the database change, so it is no default\n"
             "  --no-decimal-comma, --no-decode-names\n"
             "                          read without that choice, whatever the station file says\n"
             "                          (the report folder's RTF2Qastor11.ini, section\n"
             "                          [Reading]: Fill, DecimalComma, DecodeNames), whose\n"
             "                          choices count where the command line names none\n"
             "  --report-folder DIR     where QASTOR11.TMP is written\n"
             "                          (default: the folder of the first REPORT)\n"
             "  --files-from FILE       also convert the reports named in FILE, one a line,\n"
             "                          after those given as arguments; - reads standard input\n"
             "  --null                  the names in FILE end in NUL bytes, not line breaks\n"
             "                          (as find -print0 writes them)\n"
             "  --wait SECONDS          while another run writes into the report folder, wait\n"
             "                          up to SECONDS for it to end (default: 0, refuse at once)\n"
             "  --strict                any problem or warning leaves QASTOR11.TMP and its\n"
             "                          backups as they were (exit status 1); a database\n"
             "                          folder that is missing or holds no .DBD file stops\n"
             "                          the run before it converts anything\n"
             "  --append                add the new records after those of the waiting\n"
             "                          QASTOR11.TMP instead of replacing it\n"
             "  --preview               print the records as a table (report, line, part,\n"
             "                          dimension, feature, axis, the report's columns, the\n"
             "                          record's four fields, flags) instead of converting:\n"
             "                          no import file is written and nothing is changed\n"
             "  --csv FILE              write that table to FILE as CSV (UTF-8), and no\n"
             "                          import file; fields and decimal mark as the user's\n"
             "                          locale has them (; and , where the decimal mark is a\n"
             "                          comma)\n"
             "  --csv-separator , ; : | or tab\n"
             "                          with --csv: the field separator\n"
             "  --csv-decimal . or ,    with --csv: the decimal mark of the numbers\n"
             "  --allow-repeat          no warning for a report whose content was converted\n"
             "                          before (a run that means to convert it again)\n"
             "  --history [FOLDER]      print the runs of FOLDER's run log (default: the\n"
             "                          current folder), newest first, and exit\n"
             "  --json                  with --history: the log's own lines, one JSON object\n"
             "                          a run\n"
             "  --keep-imports N        keep the N newest replaced import files (default: 20)\n"
             "  --keep-days DAYS        and every one younger than DAYS days (default: 30)\n"
             "  --restore KEPT-FILE     put a kept import file back as QASTOR11.TMP, keeping\n"
             "                          the one it replaces, and exit\n";
    // The lines written by hand above are indented to the same column as kHelpColumn: "
    // --database-folder DIR" takes 23 characters and three blanks bring its description to 26.
    // Changing the constant alone would put the two groups out of line.
    usage += CommonOptionsHelp(kHelpColumn, "REPORT");
    // The pieces around the #ifdef are adjacent literals, which the language joins into one. The
    // wildcard sentence therefore begins with a blank, as it continues the line ending in "name.",
    // and the two line breaks after it close the paragraph on both kinds of platform.
    usage += "\n"
             "A REPORT that is a folder stands for the *.rtf files directly inside it, sorted by\n"
             "name."
#ifdef _WIN32
             " Wildcards (* and ?) in the name of a REPORT are expanded by the program, the\n"
             "files that match sorted by name."
#endif
             "\n\n"
             "The new import file takes its name only once every report is converted; until\n"
             "then it is a file rtf2q-unfinished-*.part in the report folder. Then the previous\n"
             "QASTOR11.TMP becomes QASTOR11.TMP.previous, and the one before is kept as\n"
             "QASTOR11.TMP.<time written, UTC>.previous (see --keep-imports, --keep-days); at\n"
             "no moment is QASTOR11.TMP missing. A run that ends otherwise (interrupted, a\n"
             "fault, no report converted) changes no import file. A run\n"
             "holds QASTOR11.TMP.lock in the report folder while it goes on, so that a second\n"
             "run into the folder is refused (see --wait); at its start it removes the .part\n"
             "files of runs that ended early.\n"
             "\n"
             "Warnings (rows that could not be read, headings whose column order the records\n"
             "do not follow, reports converted before, ...) go to standard error and change\n"
             "nothing that is written. Every finding is known before QASTOR11.TMP changes: with\n"
             "--strict a run with any of them changes nothing. A run whose reports give no\n"
             "record leaves QASTOR11.TMP as it was. The tool's own files among the reports\n"
             "(QASTOR11.TMP, its backups, the lock, the run log) are passed over with a note.\n"
             "\n"
             "Every run that took the lock appends one line to RTF2Qastor11-runs.jsonl in the\n"
             "report folder: when, by whom, each report with its size, time, content digest\n"
             "and records, the import file and the outcome. A report whose content a run of\n"
             "that log (or this run) converted before gives a warning. The log may be deleted;\n"
             "those warnings then start afresh.\n"
             "\n"
             "Exit status: 0 when every report converted, 1 when a problem occurred (or,\n"
             "with --strict, a warning: then nothing was changed), 2 for a usage error.\n"
             "Interrupted, it ends by the\n"
             "same signal, unless the new import file was complete by then.\n";
    return usage;
}

// Works in two stages. The loop stores each option as it comes and stops at the first bad one; the
// rules about combinations follow after the loop, because options may stand in any order. A
// conversion sets no action here and so relies on the initial value of BatchCliCommand's action.
BatchCliCommand ParseBatchCli(std::vector<std::string> args)
{
    using Kind = CommandLineItem<Option>::Kind;
    BatchCliCommand command;
    // Kept apart from the action until the loop is over, because the operands that --history takes
    // as its folder may come before or after it.
    bool history = false;
    // The arguments' paths are copied into one list of their final size.
    command.request.reportPaths.reserve(args.size());

    CCommandLineReader<Option> reader(args, kOptions);
    while (std::optional<CommandLineItem<Option>> item = reader.Next())
    {
        switch (item->kind)
        {
        // An operand goes on to the next item with `continue`, past the second switch, which is
        // meant for items that carry an option's id. Kind::Option leaves this switch with `break`
        // to reach it.
        case Kind::Operand:
            command.request.reportPaths.push_back(item->text);
            continue;
        // Help and version end the parsing on the spot, so the order decides: "--help --bogus"
        // shows the help, while "--bogus --help" is a usage error.
        case Kind::Help:
            command.action = BatchCliCommand::Action::Help;
            return command;
        case Kind::Version:
            command.action = BatchCliCommand::Action::Version;
            return command;
        case Kind::Unknown:
            return UsageError("unknown option '" + std::string(OptionNameOf(item->text)) + "'");
        case Kind::MissingValue:
            return UsageError("option '" + item->text + "' needs a value");
        case Kind::Option:
            break;
        }
        // Refers into the item of this turn of the loop, which is gone at the next one; a case
        // must not hold on to the reference.
        const std::string& value = item->text;
        switch (item->id)
        {
        case Option::Null:
            command.nullSeparated = true;
            break;
        // Two flags are needed: command.strict steers RunCli's own refusals and the exit status,
        // request.strict travels with the request into the run.
        case Option::Strict:
            command.strict = true;
            command.request.strict = true;
            break;
        case Option::Append:
            command.request.append = true;
            break;
        case Option::Preview:
            command.preview = true;
            break;
        case Option::AllowRepeat:
            command.request.allowRepeat = true;
            break;
        case Option::History:
            history = true;
            break;
        case Option::Json:
            command.json = true;
            break;
        case Option::KeepImports:
        {
            // The least count is 1, so --keep-imports 0 is refused, whereas --keep-days accepts 0.
            // By the help's rule no file is younger than 0 days, which leaves the count alone to
            // decide.
            const std::optional<int> count = WholeNumber(value, 1, KeptImportsBound::kMostCount);
            if (!count)
                return UsageError("option '--keep-imports' takes a number from 1 to " +
                                  std::to_string(KeptImportsBound::kMostCount) + ", not '" + value + "'");
            command.request.keep.count = *count;
            break;
        }
        case Option::KeepDays:
        {
            const std::optional<int> days = WholeNumber(value, 0, KeptImportsBound::kMostDays);
            if (!days)
                return UsageError("option '--keep-days' takes a number of days from 0 to " +
                                  std::to_string(KeptImportsBound::kMostDays) + ", not '" + value + "'");
            command.request.keep.days = *days;
            break;
        }
        case Option::Restore:
            // "--restore=" carries an empty value without being a missing one, hence the separate
            // test. The cases of --csv and --files-from do the same.
            if (value.empty())
                return UsageError("option '--restore' needs a kept import file");
            command.restoreFile = value;
            break;
        // Taken without a check at this point, even when empty. A folder with control bytes or one
        // that is not ANSI is refused later in RunCli, from what ResolveImportLocation reports.
        case Option::DatabaseFolder:
            command.request.databaseFolder = value;
            break;
        case Option::Wait:
        {
            const std::optional<int> seconds = WaitSeconds(value);
            if (!seconds)
                return UsageError("option '--wait' takes a number of seconds, not '" + value + "'");
            command.request.waitSeconds = *seconds;
            break;
        }
        case Option::Csv:
            if (value.empty())
                return UsageError("option '--csv' needs a file");
            command.csvFile = value;
            break;
        case Option::FilesFrom:
            if (value.empty())
                return UsageError("option '--files-from' needs a file");
            command.filesFrom = value;
            break;
        case Option::ReportFolder:
            if (IsBlankFolder(value))
                return UsageError("option '--report-folder' needs a folder");
            command.reportFolder = value;
            break;
        case Option::NameBy:
            if (value == "dimension")
                command.request.naming = NamingChoice::Dimension;
            else if (value == "feature")
                command.request.naming = NamingChoice::FeatureName;
            else
                return UsageError("option '--name-by' takes dimension or feature, not '" + value + "'");
            break;
        case Option::Fill:
            // Writes into readingGiven, which holds the reading choices named on the command line.
            // The help promises that the station file counts where none is named, so a default
            // must not be filled in here.
            if (value == "by-position")
                command.request.readingGiven.fill = FillChoice::ByPosition;
            else if (value == "by-name")
                command.request.readingGiven.fill = FillChoice::ByName;
            else
                return UsageError("option '--fill' takes by-position or by-name, not '" + value + "'");
            break;
        case Option::DecimalComma:
            command.request.readingGiven.decimalComma = true;
            break;
        case Option::DecodeNames:
            command.request.readingGiven.decodeNames = true;
            break;
        // Besides the word "tab" exactly one character is accepted. The size is tested before
        // value[0] is read, so an empty value falls through to the error, and so does "::".
        case Option::CsvSeparator:
            // One byte that no number or text begins with; "tab" for the tab.
            if (value == "tab")
                command.csvSeparator = '\t';
            else if (value.size() == 1 && std::string_view(",;:|").find(value[0]) != std::string_view::npos)
                command.csvSeparator = value[0];
            else
                return UsageError("option '--csv-separator' takes one of , ; : | or tab, not '" + value + "'");
            break;
        case Option::CsvDecimal:
            // Past this test the value is exactly one character long, which the use of value[0]
            // below relies on.
            if (value != "." && value != ",")
                return UsageError("option '--csv-decimal' takes . or , not '" + value + "'");
            command.csvDecimal = value[0];
            break;
        // Shares its field with --decimal-comma, so the later of the two wins. It stores an
        // explicit false instead of leaving the field alone, because a field left alone would let
        // the station file decide. --no-decode-names works the same way.
        case Option::NoDecimalComma:
            command.request.readingGiven.decimalComma = false;
            break;
        case Option::NoDecodeNames:
            command.request.readingGiven.decodeNames = false;
            break;
        }
    }

    // Stands before the restore branch, which returns early; "--restore FILE --json" is therefore
    // refused too.
    if (command.json && !history)
        return UsageError("option '--json' needs '--history'");
    // Restore and history return before the checks that follow, which concern conversions and
    // previews: the last of them would refuse both for want of a REPORT.
    if (command.restoreFile)
    {
        if (history || !command.request.reportPaths.empty())
            return UsageError("option '--restore' takes no REPORT and no other action");
        command.action = BatchCliCommand::Action::Restore;
        return command;
    }
    if (history)
    {
        if (command.request.reportPaths.size() > 1)
            return UsageError("option '--history' takes one FOLDER");
        command.action = BatchCliCommand::Action::History;
        // The operands were collected as reports before it was clear that the single one names a
        // folder. Without an operand the current folder is taken.
        command.historyFolder =
            command.request.reportPaths.empty() ? std::string(".") : std::string(command.request.reportPaths[0]);
        return command;
    }
    // When both CSV options are given without --csv, the message names the separator only.
    if ((command.csvSeparator || command.csvDecimal) && !command.csvFile)
        return UsageError(std::string("option '") + (command.csvSeparator ? "--csv-separator" : "--csv-decimal") +
                          "' needs '--csv'");
    // Compares just the two named characters. A clash between a named character and one from the
    // locale is no error; CsvFormatOf moves the locale's character away.
    if (command.csvSeparator && command.csvDecimal && *command.csvSeparator == *command.csvDecimal)
        return UsageError("options '--csv-separator' and '--csv-decimal' need two different characters");
    if (command.nullSeparated && !command.filesFrom)
        return UsageError("option '--null' needs '--files-from'");
    // With --files-from the arguments may be empty. Whether the list itself names a report is not
    // known until RunCli has read it.
    if (command.request.reportPaths.empty() && !command.filesFrom)
        return UsageError("no REPORT given");
    return command;
}

namespace
{
// Returns the status so that a caller can print and end in one expression, as in `return
// {ShowUsageError(...)};`.
int ShowUsageError(std::ostream& err, const std::string& error)
{
    err << UsageErrorLines(kBatchProgramName, error) << std::flush;
    return kExitUsage;
}

/// The arguments named only folders and patterns that gave no report: the run is not made.
int ShowArgumentsGaveNothing(std::ostream& err, const std::vector<BatchProblem>& problems)
{
    for (const BatchProblem& problem : problems)
        err << kBatchProgramName << ": " << BatchProblemText(problem) << '\n';
    err << kBatchProgramName << ": no report to convert; nothing was changed\n" << std::flush;
    return kExitProblems;
}

/// The list's source as a message names it.
std::string ListSource(const std::string& filesFrom)
{
    // Gives a phrase that already has its quotes or its preposition, so the message around it must
    // not add quotes of its own.
    return filesFrom == "-" ? std::string("on standard input") : "'" + VisiblePath(filesFrom) + "'";
}

/// Appends the reports of --files-from to the request; gives why that failed.
std::error_code ReadListedReports(const BatchCliCommand& command, const BatchCliEnvironment& environment,
                                  CReportPaths& paths)
{
    // The standard input stream comes from the environment and is left open, unlike the file
    // opened below. Paths go in behind those already there, and RunCli returns on an error, so a
    // list read in part is not converted.
    if (*command.filesFrom == "-")
        return ReadReportList(environment.standardInput, command.nullSeparated, environment.stop, paths);
    // Cleared so that a value left by an earlier call cannot pass for the reason why this file did
    // not open.
    errno = 0;
    std::FILE* list = OpenListStream(*command.filesFrom);
    if (list == nullptr)
        return ErrnoFailure();
    const std::error_code error = ReadReportList(list, command.nullSeparated, environment.stop, paths);
    std::fclose(list); // only read: closing it loses nothing
    return error;
}

/// How the converter ended: its exit status, and whether a new import file is in place, which
/// a stop request that came late does not undo.
struct CliEnding
{
    // The initial values let an early return name the status alone: `{kExitUsage}` leaves
    // importWritten false, as no file was placed.
    int status = kExitSuccess;
    bool importWritten = false;
};

CliEnding RunCli(std::vector<std::string> args, std::ostream& out, std::ostream& err,
                 const BatchCliEnvironment& environment)
{
    BatchCliCommand command = ParseBatchCli(std::move(args));
    switch (command.action)
    {
    case BatchCliCommand::Action::Help:
        out << BatchCliUsage() << std::flush;
        return {kExitSuccess};
    case BatchCliCommand::Action::Version:
        out << VersionLine(kBatchProgramName, kBatchProgramVersion) << '\n' << std::flush;
        return {kExitSuccess};
    case BatchCliCommand::Action::UsageError:
        return {ShowUsageError(err, command.error)};
    case BatchCliCommand::Action::History:
        return {ShowRunHistory(command.historyFolder, command.json, out, err)};
    case BatchCliCommand::Action::Restore:
    {
        // Restore shares options with the conversion: --keep-imports and --keep-days fill `keep`,
        // and --wait gives the seconds. restoreFile can be dereferenced because the parser chooses
        // this action only when it is set.
        const RestoreRequest restore{*command.restoreFile, command.request.keep, kBatchProgramName,
                                     command.request.waitSeconds};
        const int status = RunRestore(restore, out, err);
        // A restore that worked counts as an import file in place, so that RunBatchProgram ends by
        // this status even if a stop request came in the meantime.
        return {status, status == kExitSuccess};
    }
    case BatchCliCommand::Action::Run:
        break;
    }

    // The whole list is read before anything on disk is touched: the folder must not change for
    // a list that cannot be read, nor may the list name the import file unseen.
    BatchRequest& request = command.request;
    request.stop = environment.stop;
    // Folders and (on Windows) wildcards among the arguments stand for their reports.
    ExpandedReports expanded = ExpandReportArguments(request.reportPaths);
    // Moves out the reports alone. The problems stay in `expanded` and are used by the later
    // branches, each of which prints them or passes them on.
    request.reportPaths = std::move(expanded.reports);
    if (command.filesFrom)
    {
        const std::error_code error = ReadListedReports(command, environment, request.reportPaths);
        // Both conditions are needed: an interrupted read without a stop request is an ordinary
        // read failure and falls to the last of the three tests.
        if (error == std::errc::interrupted && StopRequested(environment.stop))
        {
            err << kBatchProgramName << ": interrupted while the list of reports was read; nothing was changed\n"
                << std::flush;
            return {kExitProblems};
        }
        // An error from the list's own category is reported as a usage error with status 2, while
        // a system error, such as a file that does not open, ends with 1. Without an error the
        // category is a different one, so a good list passes by.
        if (error.category() == ReportListCategory())
            return {ShowUsageError(err, "cannot take the list of reports " + ListSource(*command.filesFrom) + ": " +
                                            error.message())};
        if (error)
        {
            err << kBatchProgramName << ": cannot read the list of reports '" << VisiblePath(*command.filesFrom)
                << "': " << SystemReasonText(error) << "; nothing was changed\n"
                << std::flush;
            return {kExitProblems};
        }
    }
    // The list is held as it stands for the rest of the run, without the room it grew.
    request.reportPaths.shrink_to_fit();
    // Covers arguments that led to nothing, say a single folder without reports, when the list
    // added none either. Testing it before the plain empty case lets the user see the reason for
    // each argument.
    if (request.reportPaths.empty() && !expanded.problems.empty())
        return {ShowArgumentsGaveNothing(err, expanded.problems)};
    // Each REPORT argument gives a report or a problem: only an empty list leaves none.
    if (request.reportPaths.empty())
    {
        const BatchProblem noReport{
            BatchProblem::Kind::NoReportListed, {}, {}, BatchProblem::Consequence::NothingChanged};
        err << kBatchProgramName << ": " << BatchProblemText(noReport) << '\n' << std::flush;
        return {kExitProblems};
    }
    // Some reports were found here, but at least one argument gave none, as with "--strict a.rtf
    // empty-folder". The run is refused before ProcessReportsInto is called. Previews and CSV
    // output are let through and receive the problems along with the request.
    if (command.strict && !expanded.problems.empty() && !command.preview && !command.csvFile)
    {
        for (const BatchProblem& problem : expanded.problems)
            err << kBatchProgramName << ": " << BatchProblemText(problem) << '\n';
        err << kBatchProgramName << ": --strict: a REPORT gave no report; nothing was changed\n" << std::flush;
        return {kExitProblems};
    }
    if (command.preview || command.csvFile)
    {
        // A preview changes nothing: no lock, backup or import file is involved. The report
        // folder names only the station file that counts.
        request.reportFolder = ReportFolderFor(command.reportFolder, request.reportPaths);
        const PreviewCliRequest preview{command.preview, environment.outputIsTerminal, command.csvFile, command.strict,
                                        CsvFormatOf(command, environment.csvLocale)};
        return {RunPreviewCli(request, preview, out, err, std::move(expanded.problems))};
    }
    // Only now is the first report known: that of the first argument that gave one, else the
    // list's first.
    request.reportFolder = ReportFolderFor(command.reportFolder, request.reportPaths);
    // A folder that the import file could not hold is a mistake in the command itself. The
    // run writes where this says: the folders are looked at once.
    const ResolvedImportLocation location = ResolveImportLocation(request);
    // Only these five kinds are blamed on the command and end with status 2. Another problem in
    // `location` is not dropped: the whole variant goes to ProcessReportsInto.
    if (const BatchProblem* problem = std::get_if<BatchProblem>(&location);
        problem && (problem->kind == BatchProblem::Kind::ReportFolderControlByte ||
                    problem->kind == BatchProblem::Kind::DatabaseFolderControlByte ||
                    problem->kind == BatchProblem::Kind::ReportFolderNotAnsi ||
                    problem->kind == BatchProblem::Kind::DatabaseFolderNotAnsi ||
                    problem->kind == BatchProblem::Kind::ReportFolderIsDevice))
        return {ShowUsageError(err, BatchProblemText(*problem))};

    // The seconds are captured by value and the stream by reference, so `err` must outlive the
    // request. The number decides the ending: "1 second", but "0 seconds" and "60 seconds".
    request.waiting = [&err, seconds = request.waitSeconds](const std::string& otherRun) {
        err << kBatchProgramName << ": another run (" << VisiblePath(otherRun)
            << ") is writing into this folder; waiting up to " << seconds << (seconds == 1 ? " second\n" : " seconds\n")
            << std::flush;
    };
    // Declared before the callback that captures it by reference, and written to the same stream
    // as the problems, which is why it has to be cleared before those are printed.
    CProgressLine progressLine(err, kProgressDelay);
    // Serves two listeners that do not depend on each other: the progress line if it is wanted,
    // and the caller's hook if one was set. RunBatchCli with a bool sets no hook, hence the test.
    const BatchProgress progress = [&](std::size_t done, std::size_t total) {
        if (environment.showProgress)
            progressLine.Update(done, total);
        if (environment.afterReport)
            environment.afterReport(done, total);
    };
    BatchResult result = ProcessReportsInto(request, location, progress);
    progressLine.Clear();
    // Has to come before the summary is composed and before Succeeded() and Clean() are asked, so
    // that a REPORT argument that gave nothing counts in the result; its problems stand ahead of
    // those of the run.
    PrependProblems(result, std::move(expanded.problems));
    // A stop that comes after the new file is in place cannot undo it any more.
    if (result.importWritten && StopRequested(environment.stop))
        result.stopCameLate = true;

    // A script reads every problem, so the command line lists them all. After a clean run
    // standard output says "Process Complete!" and what was produced; after problems it stays
    // empty and what was produced follows the problems on standard error.
    const BatchSummary summary = ComposeSummary(result, kSummaryNoLimit);
    // Goes to standard error even after a successful run, since notes and warnings may exist
    // without a problem.
    PrintSummaryLists(summary, err);
    // A run that placed its file without a problem tells standard output what it produced,
    // its headline first; any other run tells standard error.
    const std::optional<SummaryItem>& first = summary.completion ? summary.completion : summary.headline;
    // importWritten alone is not enough: a run can place its file and still have met a problem,
    // and standard output is to stay empty then.
    if (result.importWritten && result.Succeeded())
    {
        if (first)
            out << first->Words() << '\n';
        if (summary.outcome)
            out << summary.outcome->Words() << '\n';
    }
    else
    {
        if (first)
            err << kBatchProgramName << ": " << first->Words() << '\n';
        if (summary.outcome)
            err << kBatchProgramName << ": " << summary.outcome->Words() << '\n';
        if (result.cancelled && command.strict)
            err << kBatchProgramName << ": --strict: the run found problems or warnings\n";
    }
    err << std::flush;
    // A result that did not reach its reader is no success; the import file is no less
    // complete for that, and a script must not take it for missing.
    if (!out.flush())
    {
        // flush() also shows the failure of earlier writes, since a stream stays in its failed
        // state; a full disk or a closed pipe ends up here. The two messages differ so that a
        // finished import file is not taken for lost.
        if (result.importWritten)
            err << kBatchProgramName << ": the import file " << VisiblePath(result.importPath)
                << " is complete; this message could not be written\n";
        else
            err << kBatchProgramName << ": cannot write the result to standard output\n";
        err << std::flush;
        // Status 1 goes together with importWritten as it is, so RunBatchProgram does not end by a
        // signal once the file is in place.
        return {kExitProblems, result.importWritten};
    }
    // Succeeded() and Clean() differ in the findings that --strict cares about: a run that
    // succeeded but is not clean ends with 0 as a rule and with 1 under --strict.
    const bool strictFailure = command.strict && !result.Clean();
    return {result.Succeeded() && !strictFailure ? kExitSuccess : kExitProblems, result.importWritten};
}
} // namespace

void PrintSummaryLists(const BatchSummary& summary, std::ostream& err)
{
    // All the lines in one write: standard error writes every piece at once, and a run of
    // many reports may have a few hundred lines of four pieces each.
    std::string text;
    // The prefix "note: " or "warning: " stands between the program name and the words; problems
    // pass an empty one and so appear bare.
    const auto add = [&text](std::string_view kind, const SummaryItem& item) {
        text += kBatchProgramName;
        text += ": ";
        text += kind;
        text += item.Words();
        text += '\n';
    };
    // The groups keep a fixed order, problems, then notes, then warnings, and within a group the
    // order of the summary.
    for (const SummaryItem& problem : summary.problems)
        add("", problem);
    for (const SummaryItem& note : summary.notes)
        add("note: ", note);
    for (const SummaryItem& warning : summary.warnings)
        add("warning: ", warning);
    // With nothing to report this writes zero bytes. It does not flush; RunCli does that after its
    // closing lines.
    err.write(text.data(), static_cast<std::streamsize>(text.size()));
}

int RunBatchCli(std::vector<std::string> args, std::ostream& out, std::ostream& err, bool showProgress)
{
    // The members not set here keep their initial values, so this form installs no stop signals
    // and does not ask for the user's locale.
    BatchCliEnvironment environment;
    environment.showProgress = showProgress;
    // The environment as fourth argument picks the other overload; passing the bool on would call
    // this function again.
    return RunBatchCli(std::move(args), out, err, environment);
}

int RunBatchCli(std::vector<std::string> args, std::ostream& out, std::ostream& err,
                const BatchCliEnvironment& environment)
{
    // Drops importWritten, so a caller that supplies its own stop learns from the status alone how
    // the run ended.
    return RunCli(std::move(args), out, err, environment).status;
}

// Belongs to a real process: it takes over the stop signals, writes to std::cout and std::cerr and
// may end the process by a signal, so code after a call to it may not be reached.
int RunBatchProgram(std::vector<std::string> args, bool showProgress, const BatchProgress& afterReport)
{
    BatchCliEnvironment environment;
    environment.showProgress = showProgress;
    // Installed before RunCli starts, so that a stop during the reading of the list is already
    // noticed. The environment holds only the address, and the object behind it must last until
    // the run is over.
    environment.stop = &InstallStopSignals();
    environment.afterReport = afterReport;
    environment.outputIsTerminal = StandardOutputIsTerminal();
    environment.csvLocale = UserCsvFormat(); // the one place the command line asks the locale
    const CliEnding ending = RunCli(std::move(args), std::cout, std::cerr, environment);
    // A run whose import file is in place ends by its status, whenever the stop came.
    if (!ending.importWritten)
        EndByStopSignal();
    // Reached also without an import file when no stop came, as after --help: EndByStopSignal is
    // called on that path too and has to return then.
    return ending.status;
}

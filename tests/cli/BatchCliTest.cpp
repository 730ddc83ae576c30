/*
 * Checks the batch command line at three depths: turning arguments into a command, choosing the
 * folder for the import file, and whole runs. The parsing tests set up no files and compare the
 * fields of what ParseBatchCli and ReportFolderFor return. The run tests pass arguments to
 * RunBatchCli with string streams for output, mostly through RunCli, and then look at the status,
 * both streams and the files on disk. Tests that need files make their own scratch folders, but
 * the runs within one test share them, so a later run meets the import files and history of
 * earlier ones and their order matters. Messages are mostly compared word for word, so a changed
 * wording in the program needs the same change here.
 */
#include "cli/BatchCli.h"

#include "tests/support/FileBytes.h"
#include "tests/support/InputStream.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Args = std::vector<std::string>;

// One argument list with the fields it must parse into. The tables fill it by position, so a new
// or moved member has to be followed in each row.
struct ParseCase
{
    const char* name;
    Args args;
    std::vector<std::string> reports;
    // Stays without a value when the option was not given, which is not the same as an empty
    // string: only without a value may the first report's folder be used instead.
    std::optional<std::string> reportFolder; ///< as --report-folder gave it
    std::string databaseFolder;
    NamingChoice naming;
};

// Covers argument lists that must be accepted. An option's value may be the next argument or
// follow "=", and a separate value is taken as it stands: in "--database-folder --x=y a.rtf" the
// folder is "--x=y" and only a.rtf is a report.
TEST(BatchCliParseTest, ReadsOptionsAndReports)
{
    // The rows that leave out an option also fix its default: naming by feature and an empty
    // database folder.
    const ParseCase cases[] = {
        // Defaults: feature names, no database folder, no report folder yet.
        {"defaults", {"in/a.rtf", "other/b.rtf"}, {"in/a.rtf", "other/b.rtf"}, {}, "", NamingChoice::FeatureName},
        {"separate values",
         {"--name-by", "dimension", "--database-folder", "/db/", "--report-folder", "out", "a.rtf"},
         {"a.rtf"},
         "out",
         "/db/",
         NamingChoice::Dimension},
        {"values after =",
         {"--name-by=dimension", "--database-folder=/db/", "--report-folder=out", "a.rtf"},
         {"a.rtf"},
         "out",
         "/db/",
         NamingChoice::Dimension},
        // A value may itself begin with "-" or hold "=".
        {"values that look like options",
         {"--database-folder", "--x=y", "a.rtf"},
         {"a.rtf"},
         {},
         "--x=y",
         NamingChoice::FeatureName},
        {"options after reports, later one wins",
         {"a.rtf", "--name-by", "dimension", "--name-by=feature", "--report-folder=x", "--report-folder", "y"},
         {"a.rtf"},
         "y",
         "",
         NamingChoice::FeatureName},
        {"-- ends the options", {"--", "--help", "-x.rtf"}, {"--help", "-x.rtf"}, {}, "", NamingChoice::FeatureName},
        {"a lone - is a file name", {"-"}, {"-"}, {}, "", NamingChoice::FeatureName},
        {"empty database folder", {"--database-folder", "", "a.rtf"}, {"a.rtf"}, {}, "", NamingChoice::FeatureName},
    };
    for (const ParseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const BatchCliCommand command = ParseBatchCli(c.args);
        // The other fields mean something only for a Run command, so a refused row ends the test
        // here, with the parser's own message, and the rows after it are not tried.
        ASSERT_EQ(command.action, BatchCliCommand::Action::Run) << command.error;
        EXPECT_EQ(command.request.reportPaths, c.reports);
        EXPECT_EQ(command.reportFolder, c.reportFolder);
        // Parsing leaves the request's folder empty and hands the option's value over separately,
        // even in the rows that give one. The folder can be settled only once the reports are
        // known, which is what ReportFolderFor is tested for below.
        EXPECT_EQ(command.request.reportFolder, "");
        EXPECT_EQ(command.request.databaseFolder, c.databaseFolder);
        EXPECT_EQ(command.request.naming, c.naming);
    }
}

// The folder is cut from the first report's path as text, with its separator: "in/a.rtf" gives
// "in/", and the second report in "other/" has no say. A folder that was given comes back
// unchanged, so "out" gains no separator.
TEST(BatchCliParseTest, ReportFolderIsTheGivenOneOrThatOfTheFirstReport)
{
    // Only the row with "Z:a.rtf" depends on the platform; the other rows expect the same result
    // on each.
    const bool windows = std::filesystem::path::preferred_separator == '\\';
    const struct
    {
        const char* name;
        std::optional<std::string> given;
        std::vector<std::string> reports;
        std::string folder;
    } cases[] = {
        {"the folder given wins", "out", {"in/a.rtf"}, "out"},
        {"given, and no report yet", "out", {}, "out"},
        {"the first report's folder, separator kept", {}, {"in/a.rtf", "other/b.rtf"}, "in/"},
        {"a bare file name lies in ./", {}, {"a.rtf"}, "./"},
        {"a report in the root folder", {}, {"/a.rtf"}, "/"},
        // On Windows "Z:a.rtf" lies in drive Z's current folder; elsewhere "Z:a.rtf" is a name.
        {"a drive and a name", {}, {"Z:a.rtf"}, windows ? "Z:" : "./"},
        {"no report and none given", {}, {}, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportFolderFor(c.given, c.reports), c.folder);
    }
}

// Each row is an argument list that must end as a usage error, with the exact text expected for
// it. The text comes without the program's name, which the run adds when it prints the message.
TEST(BatchCliParseTest, RejectsWhatItCannotRun)
{
    // Where an option needs a value, the next argument is taken for it even if it was meant as a
    // report: "--wait a.rtf" complains about 'a.rtf' as a number, not about a missing report. The
    // last row differs from a single clashing CSV choice, which is settled by moving the other
    // character; two explicit choices that clash are refused.
    const std::pair<Args, std::string> cases[] = {
        {{}, "no REPORT given"},
        {{"--name-by", "feature"}, "no REPORT given"},
        {{"--frobnicate", "a.rtf"}, "unknown option '--frobnicate'"},
        {{"-x", "a.rtf"}, "unknown option '-x'"},
        // An option is named without the value it was given; the first mistake is told, even
        // before a --help.
        {{"--bogus=1", "a.rtf"}, "unknown option '--bogus'"},
        {{"--strict=yes", "a.rtf"}, "unknown option '--strict'"},
        {{"a.rtf", "--bogus", "--help"}, "unknown option '--bogus'"},
        {{"--name-by=Feature", "a.rtf"}, "option '--name-by' takes dimension or feature, not 'Feature'"},
        {{"a.rtf", "--report-folder"}, "option '--report-folder' needs a value"},
        // An empty report folder would put the import file into the root folder.
        {{"--report-folder=", "a.rtf"}, "option '--report-folder' needs a folder"},
        {{"--report-folder", " \t", "a.rtf"}, "option '--report-folder' needs a folder"},
        {{"--wait", "a.rtf"}, "option '--wait' takes a number of seconds, not 'a.rtf'"},
        {{"--wait=-1", "a.rtf"}, "option '--wait' takes a number of seconds, not '-1'"},
        {{"--wait=", "a.rtf"}, "option '--wait' takes a number of seconds, not ''"},
        {{"--wait=90000", "a.rtf"}, "option '--wait' takes a number of seconds, not '90000'"},
        {{"--keep-imports=0", "a.rtf"}, "option '--keep-imports' takes a number from 1 to 100000, not '0'"},
        {{"--keep-days", "x", "a.rtf"}, "option '--keep-days' takes a number of days from 0 to 36500, not 'x'"},
        {{"--restore="}, "option '--restore' needs a kept import file"},
        {{"--restore", "QASTOR11.TMP.previous", "a.rtf"}, "option '--restore' takes no REPORT and no other action"},
        {{"--restore", "QASTOR11.TMP.previous", "--history"}, "option '--restore' takes no REPORT and no other action"},
        {{"--csv-separator", ";", "a.rtf"}, "option '--csv-separator' needs '--csv'"},
        {{"--csv", "t.csv", "--csv-separator", "x", "a.rtf"},
         "option '--csv-separator' takes one of , ; : | or tab, not 'x'"},
        {{"--csv", "t.csv", "--csv-decimal", "x", "a.rtf"}, "option '--csv-decimal' takes . or , not 'x'"},
        {{"--csv", "t.csv", "--csv-separator", ",", "--csv-decimal", ",", "a.rtf"},
         "options '--csv-separator' and '--csv-decimal' need two different characters"},
    };
    for (const auto& [args, error] : cases)
    {
        SCOPED_TRACE(error);
        const BatchCliCommand command = ParseBatchCli(args);
        // These are EXPECT checks, so one wrong row does not hide the results of the rows after
        // it; the trace names the row by its expected message.
        EXPECT_EQ(command.action, BatchCliCommand::Action::UsageError);
        EXPECT_EQ(command.error, error);
    }
}

// What a finished run leaves to compare. RunCli fills it by position, and both texts are strings,
// so swapping out and err would still compile.
struct CliRun
{
    int status;
    std::string out;
    std::string err;
};

// Runs the command in this process and keeps the two streams apart, so that a test can tell what a
// script would read from standard output from what goes to standard error. Tests that need a CSV
// locale or standard input call RunBatchCli themselves with a BatchCliEnvironment.
CliRun RunCli(const Args& args, bool showProgress = false)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunBatchCli(args, out, err, showProgress);
    return {status, out.str(), err.str()};
}

// Covers the calls that convert nothing. Help and version are results and go to standard output
// with status 0; a usage error leaves standard output empty and gives status 2, apart from the 1
// of a run that had problems.
TEST(BatchCliRunTest, HelpVersionAndUsageErrors)
{
    // --help wins over what follows it, and goes to standard output.
    const CliRun help = RunCli({"--help", "--frobnicate"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, BatchCliUsage());
    EXPECT_EQ(help.err, "");
    // rfind with position 0 can match only at the very start, so this tests the beginning of the
    // help text, line breaks included, and leaves the rest free. A new option in these usage lines
    // has to be added here too.
    EXPECT_EQ(help.out.rfind("Usage: rtf2qastor11-batch [--database-folder DIR] [--name-by dimension|feature] "
                             "[--report-folder DIR]\n       [--fill by-position|by-name] [--decimal-comma] "
                             "[--decode-names]\n       [--files-from FILE [--null]] [--wait SECONDS] [--strict] "
                             "[--append]\n       [REPORT...]\n",
                             0),
              0u);
    EXPECT_EQ(RunCli({"-h"}).out, BatchCliUsage());

    const CliRun version = RunCli({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version number is written out here, so raising it in the program means changing this
    // line as well.
    EXPECT_EQ(version.out, "rtf2qastor11-batch 1.0.1\n");

    const CliRun usage = RunCli({"--name-by", "feature"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.out, "");
    // The run puts the program's name before the parser's message and adds a second line that
    // points to --help.
    EXPECT_EQ(usage.err, "rtf2qastor11-batch: no REPORT given\n"
                         "Try 'rtf2qastor11-batch --help' for more information.\n");
}

// Every run of these tests writes records without a database folder, which the run warns of.
const std::string kNoFolderWarning =
    "rtf2qastor11-batch: warning: no database folder is given, so the records have no DIRECTORY line\n";
// The smallest report these tests use: one dimension with one measured row, hence the "1 record"
// in the expected messages. Tests that convert it twice into one folder pass --allow-repeat.
const std::string kReport = "\\cf1 PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\\par\r\n"
                            "DIM D1= A B C F1 X\r\nAX MEAS\r\nX 1 2 3 4\r\n\r\n";

// --csv follows the locale the program was started in, unless --csv-separator or --csv-decimal
// choose; one that takes the other's character moves that one out of the way.
TEST(BatchCliRunTest, CsvFollowsTheLocaleUnlessChosen)
{
    // One report is converted again and again into the same t.csv, and only the locale and the
    // options change from row to row.
    CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), kReport);
    const CsvFormat english{',', '.'};
    const CsvFormat german{';', ','};
    // The row "X 1 2 3 4" shows how the record takes its numbers: after the four as read come the
    // record's fields 2, 3, 3, 1, that is the second number, the third twice, and the first. The
    // fourth is in no field. When an option takes the locale's other character, that one moves: a
    // decimal "," in the English locale turns the separator into ";", and a separator "," in the
    // German one turns the decimal mark into ".".
    const struct
    {
        const char* name;
        CsvFormat locale;
        Args options;
        std::string row; ///< the record's row of the CSV file, up to its flags
    } cases[] = {
        {"an English locale", english, {}, "a.rtf,4,P1,D1,F1,X,1,2,3,4,2.000000,3.000000,3.000000,1.000000"},
        {"a German locale", german, {}, "a.rtf;4;P1;D1;F1;X;1;2;3;4;2,000000;3,000000;3,000000;1,000000"},
        {"the decimal mark chosen",
         english,
         {"--csv-decimal", ","},
         "a.rtf;4;P1;D1;F1;X;1;2;3;4;2,000000;3,000000;3,000000;1,000000"},
        {"the separator chosen",
         german,
         {"--csv-separator", ","},
         "a.rtf,4,P1,D1,F1,X,1,2,3,4,2.000000,3.000000,3.000000,1.000000"},
        {"both chosen",
         german,
         {"--csv-separator=tab", "--csv-decimal=."},
         "a.rtf\t4\tP1\tD1\tF1\tX\t1\t2\t3\t4\t2.000000\t3.000000\t3.000000\t1.000000"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        BatchCliEnvironment environment;
        environment.csvLocale = c.locale;
        Args args{"--csv", folder.File("t.csv")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(folder.File("a.rtf"));
        std::ostringstream out;
        std::ostringstream err;
        // The run names no database folder, so it does have a warning; without --strict that still
        // gives status 0.
        EXPECT_EQ(RunBatchCli(args, out, err, environment), 0) << err.str();
        const std::string csv = ReadBytes(folder.File("t.csv"));
        // The first CR LF ends the heading line, so the record's row starts two characters after
        // it.
        const std::size_t row = csv.find("\r\n") + 2;
        // Only as many characters as the expected row has are compared, which leaves the flags
        // behind it unchecked.
        EXPECT_EQ(csv.substr(row, c.row.size()), c.row) << csv;
    }
}

// Compares a run without warnings with runs that have one. The first line of the result changes
// from "Process Complete!" to a count of warnings, while the status stays 0.
TEST(BatchCliRunTest, CleanRunPrintsProcessComplete)
{
    CScratchFolder folder;
    CScratchFolder database;
    // An empty file with the .DBD ending is enough for the run to accept the folder without a
    // warning.
    WriteBytes(database.File("DB1.DBD"), "");
    WriteBytes(folder.File("a.rtf"), kReport);
    // The import file is sent to the database folder, so the report's own folder still has none
    // when the next run writes there. That is why the next run's message speaks of no previous
    // file.
    const CliRun clean =
        RunCli({"--database-folder", database.Path(), "--report-folder", database.Path(), folder.File("a.rtf")});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out,
              "Process Complete!\n1 report converted into " + database.File("QASTOR11.TMP") + " (1 record)\n");
    EXPECT_EQ(clean.err, "");

    // A warning is named before what was produced: "Process Complete!" stands only for a run
    // without a doubt.
    const CliRun run = RunCli({"--name-by", "dimension", folder.File("a.rtf")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Converted with 1 warning\n1 report converted into " + folder.File("QASTOR11.TMP") +
                           " (1 record); 1 warning\n");
    EXPECT_EQ(run.err, kNoFolderWarning);
    EXPECT_NE(ReadBytes(folder.File("QASTOR11.TMP")).find("VARNAME:0"), std::string::npos);

    // On a terminal a run this short leaves no progress line behind. The first run's file is
    // now the previous one, and is kept. The same report again is meant here.
    const CliRun onTerminal = RunCli({"--allow-repeat", folder.File("a.rtf")}, true);
    // The kept file is the one from the --name-by run, since the clean run wrote into the other
    // folder.
    EXPECT_EQ(onTerminal.out,
              "Converted with 1 warning\n1 report converted into " + folder.File("QASTOR11.TMP") +
                  " (1 record); 1 warning; the previous import file is kept as QASTOR11.TMP.previous\n");
    EXPECT_EQ(onTerminal.err, kNoFolderWarning);
}

// A kept import file goes back as a run of its own: the file it replaces is kept, the kept one
// stays, and the history says which was put back and where the replaced one is.
TEST(BatchCliRunTest, RestorePutsAKeptFileBackAndKeepsWhatItReplaces)
{
    // The order of the steps matters: an import file that no run wrote, two conversions that push
    // it back, the restore, the history, and last a refused restore.
    CScratchFolder folder;
    WriteBytes(folder.File("QASTOR11.TMP"), "FIRST");
    WriteBytes(folder.File("a.rtf"), kReport);
    // Two runs are needed. The first keeps "FIRST" as QASTOR11.TMP.previous; the second needs that
    // name for the file it replaces, so "FIRST" moves on to a longer name, which is the one looked
    // for below. Both convert the same report, hence --allow-repeat.
    for (int run = 0; run < 2; ++run)
        ASSERT_EQ(RunCli({"--allow-repeat", "--keep-days=0", folder.File("a.rtf")}).status, 0);
    std::string kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    {
        // The digit after the last dot tells the file with the longer name from
        // QASTOR11.TMP.previous, which starts the same way.
        if (entry.path().filename().string().rfind("QASTOR11.TMP.2", 0) == 0)
            kept = entry.path().string();
    }
    // The restore below depends on this path, so the test stops here if no such file was found or
    // it holds something else.
    ASSERT_EQ(ReadBytes(kept), "FIRST");
    // Read before the restore, because these bytes must turn up afterwards in
    // QASTOR11.TMP.previous.
    const std::string converted = ReadBytes(folder.File("QASTOR11.TMP"));

    const CliRun restore = RunCli({"--restore", kept});
    EXPECT_EQ(restore.status, 0) << restore.err;
    EXPECT_EQ(restore.out, folder.File("QASTOR11.TMP") + " now holds the bytes of '" + kept +
                               "'; the import file it replaced is kept as QASTOR11.TMP.previous\n");
    EXPECT_EQ(restore.err, "");
    EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP")), "FIRST");
    EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP.previous")), converted);
    // Restoring copies: the kept file is still there with its bytes, so the same restore could be
    // asked for again.
    EXPECT_EQ(ReadBytes(kept), "FIRST");

    const CliRun history = RunCli({"--history", folder.Path()});
    EXPECT_EQ(history.status, 0);
    const std::string keptName = std::filesystem::path(kept).filename().string();
    // The search text spans three lines, so it also checks that the file put back and the file
    // replaced are told within the same entry and in this order.
    EXPECT_NE(history.out.find("restored\n  put back " + keptName + "\n  replaced the import file of "),
              std::string::npos)
        << history.out;
    // This belongs to the first conversion, which replaced "FIRST". It kept that file as
    // QASTOR11.TMP.previous, yet the history names the file by the name it has now.
    EXPECT_NE(history.out.find("  replaced an import file from before the history, kept as " + keptName),
              std::string::npos)
        << history.out;

    // The report exists and can be read; it is refused because its name is not that of a kept
    // import file. Status 1 marks a failed run here, not a usage error.
    const CliRun refused = RunCli({"--restore", folder.File("a.rtf")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "rtf2qastor11-batch: cannot restore '" + folder.File("a.rtf") +
                               "': it is no import file that a run kept (QASTOR11.TMP.previous or "
                               "QASTOR11.TMP.*.previous); nothing was changed\n");
    EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP")), "FIRST");
}

// The import file goes into the folder of the first report the run gets: a folder argument
// stands for its reports, and one without reports gives none, so the list's may come first.
TEST(BatchCliRunTest, ReportFolderIsThatOfTheFirstReportOfArgumentsAndList)
{
    // Three folders, one of them without reports, so that the place of the import file shows which
    // report counted as the first.
    CScratchFolder folder;
    std::filesystem::create_directories(folder.File("empty"));
    std::filesystem::create_directories(folder.File("in"));
    std::filesystem::create_directories(folder.File("in2"));
    WriteBytes(folder.File("in/a.rtf"), kReport);
    WriteBytes(folder.File("in2/b.rtf"), kReport);
    // The first row expects status 1 and an import file all the same: the folder without reports
    // is a problem, but the report from the list is still converted and, being the first one,
    // decides the folder.
    const struct
    {
        const char* name;
        Args args;
        int status;
        std::string importFolder;
    } cases[] = {
        {"a folder without reports, then the list", {folder.File("empty"), "--files-from", "-"}, 1, "in"},
        {"a folder's reports before the list", {folder.File("in2"), "--files-from", "-"}, 0, "in2"},
        {"the folder given", {"--report-folder", folder.File("empty"), folder.File("in2")}, 0, "empty"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The list is made anew for each row, because a run reads its standard input to the end.
        // The last row has no --files-from and so does not ask for it.
        const auto input = InputOf(folder.File("in/a.rtf") + "\n");
        ASSERT_TRUE(input);
        BatchCliEnvironment environment;
        environment.standardInput = input.get();
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunBatchCli(c.args, out, err, environment), c.status) << err.str();
        // Looking into all three folders shows that the import file is in the expected one and in
        // neither of the others.
        for (const char* sub : {"empty", "in", "in2"})
        {
            const std::string import = folder.File(std::string(sub) + "/QASTOR11.TMP");
            EXPECT_EQ(Exists(import), sub == c.importFolder) << import;
            // Removed so that the next row cannot mistake this row's import file for its own.
            std::filesystem::remove(import);
        }
    }
}

// Each problem and each report without data gets a line on standard error; one problem is
// enough for status 1 and keeps "Process Complete!" off standard output.
TEST(BatchCliRunTest, ProblemsAndNotesGoToStandardError)
{
    // A note and a warning are different things here: the report without data gets a note that is
    // not counted, and the one warning in the totals is the missing database folder.
    CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), kReport);
    WriteBytes(folder.File("empty.rtf"), "{\\rtf1 nothing measured}\r\n");

    const CliRun notes = RunCli({folder.File("a.rtf"), folder.File("empty.rtf")});
    EXPECT_EQ(notes.status, 0);
    // The report without data counts as converted though it adds no record: 2 reports, 1 record.
    EXPECT_EQ(notes.out, "Converted with 1 warning\n2 reports converted into " + folder.File("QASTOR11.TMP") +
                             " (1 record); 1 warning\n");
    EXPECT_EQ(notes.err, "rtf2qastor11-batch: note: no measurement data in report '" + folder.File("empty.rtf") +
                             "'\n" + kNoFolderWarning);

    const CliRun problems =
        RunCli({"--allow-repeat", folder.File("gone.rtf"), folder.File("a.rtf"), folder.File("empty.rtf")});
    EXPECT_EQ(problems.status, 1);
    // With a problem, even the line that says what was converted moves to standard error, so a
    // script finds nothing on standard output.
    EXPECT_EQ(problems.out, "");
    // A failed report does not stop the others: of 3 reports 1 fails and 2 are converted. The
    // messages about single reports come first, in the order of the arguments, then the warning
    // about the whole run, then the totals. The previous import file is the one from the run
    // above.
    EXPECT_EQ(problems.err, "rtf2qastor11-batch: cannot open report '" + folder.File("gone.rtf") +
                                "': No such file or directory\n"
                                "rtf2qastor11-batch: note: no measurement data in report '" +
                                folder.File("empty.rtf") + "'\n" + kNoFolderWarning +
                                "rtf2qastor11-batch: 1 of 3 reports could not be converted; 1 warning\n"
                                "rtf2qastor11-batch: 2 reports converted into " +
                                folder.File("QASTOR11.TMP") +
                                " (1 record); 1 report failed; 1 warning; the previous import file is kept as "
                                "QASTOR11.TMP.previous\n");
}
// Warnings go to standard error after the problems, each kind folded to a count where it
// repeats; --strict makes any warning exit 1, and a clean batch stays 0 with it.
TEST(BatchCliRunTest, WarningsAndStrict)
{
    // The runs build on each other in one folder: each one that places its records pushes the last
    // import file to QASTOR11.TMP.previous, and the strict runs at the end must leave both files
    // alone.
    CScratchFolder folder;
    CScratchFolder database;
    WriteBytes(database.File("DB1.DBD"), "");
    WriteBytes(folder.File("a.rtf"), kReport);
    WriteBytes(folder.File("b.pdf"), "%PDF-1.7\n");
    std::string rows;
    for (int i = 0; i < 5; ++i)
        rows += "DF n/a\r\n";
    WriteBytes(folder.File("c.rtf"),
               "DATE=1/2/03\r\nDIM D1= A B C F1 x\r\nAX NOMINAL +TOL -TOL MEAS\r\n" + rows + "\r\n");

    const CliRun clean = RunCli({"--strict", "--database-folder", database.Path(), folder.File("a.rtf")});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.err, "");

    const CliRun doubtful = RunCli({"--allow-repeat", "--database-folder", database.Path(), folder.File("b.pdf"),
                                    folder.File("a.rtf"), folder.File("c.rtf")});
    EXPECT_EQ(doubtful.status, 1); // the PDF is a problem
    const std::string c = "rtf2qastor11-batch: warning: '" + folder.File("c.rtf") + "' ";
    // The 6 records are 1 from a.rtf and 5 from c.rtf, whose unreadable rows are still written, as
    // zeros. The PDF adds none and is counted as the failed report.
    EXPECT_EQ(doubtful.err,
              "rtf2qastor11-batch: cannot convert report '" + folder.File("b.pdf") +
                  "': it is a PDF document, not a report; it adds nothing\n" + c +
                  "line 4 (D1): row 'DF n/a' could not be read; written as four zeros\n" + c +
                  "line 5 (D1): row 'DF n/a' could not be read; written as four zeros\n" + c +
                  "line 6 (D1): row 'DF n/a' could not be read; written as four zeros\n"
                  "rtf2qastor11-batch: warning: and 2 more rows that could not be read in '" +
                  folder.File("c.rtf") + "'\n" + c +
                  "line 3: heading 'NOMINAL +TOL -TOL MEAS' (1 block): the records take the row's numbers by "
                  "position: field 4 holds NOMINAL, fields 2 and 3 hold -TOL, and MEAS is in no field\n"
                  "rtf2qastor11-batch: 1 of 3 reports could not be converted; 6 warnings\n"
                  "rtf2qastor11-batch: 2 reports converted into " +
                  folder.File("QASTOR11.TMP") +
                  " (6 records); 1 report failed; 6 warnings; the previous import file is kept as "
                  "QASTOR11.TMP.previous\n");

    // The same doubtful report without the PDF: warnings alone give status 0. This run's messages
    // and import file are what the strict run below is measured against.
    const CliRun warned = RunCli({"--allow-repeat", "--database-folder", database.Path(), folder.File("c.rtf")});
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.out.rfind("Converted with 6 warnings\n", 0), 0u);
    // With --strict the same findings keep the new records out: the folder stays as it was.
    const std::string before = ReadBytes(folder.File("QASTOR11.TMP"));
    // Both files are remembered, because a run that placed its records would change the previous
    // file as well as the import file.
    const std::string backup = ReadBytes(folder.File("QASTOR11.TMP.previous"));
    const CliRun strict =
        RunCli({"--strict", "--allow-repeat", "--database-folder", database.Path(), folder.File("c.rtf")});
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.out, "");
    // The strict run must repeat the warnings of the plain run exactly and then add its own three
    // lines, so --strict changes what follows from the findings, not the findings.
    EXPECT_EQ(strict.err, warned.err + "rtf2qastor11-batch: Found 6 warnings\n"
                                       "rtf2qastor11-batch: the new records were not placed, so nothing was changed; "
                                       "QASTOR11.TMP is as it was\n"
                                       "rtf2qastor11-batch: --strict: the run found problems or warnings\n");
    EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP")), before);
    // An unchanged previous file shows that the old import file was not even moved aside before
    // the run gave up.
    EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP.previous")), backup);

    // A database folder without a .DBD file stops a strict run before it converts anything.
    const CliRun noDbd = RunCli({"--strict", "--database-folder", folder.Path(), folder.File("a.rtf")});
    EXPECT_EQ(noDbd.status, 1);
    EXPECT_NE(noDbd.err.find("holds no .DBD file"), std::string::npos) << noDbd.err;
    // a.rtf lies in this folder, so its records would have replaced this import file had the run
    // gone on.
    EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP")), before);
}
} // namespace

// The dialog program's command line, for both front ends: what it asks for, the reports it
// names (as absolute paths, then taken as a drop is), and the words shown for help, version and
// a refused option.
#include "dialog/DialogCommandLine.h"
#include "dialog/ConverterState.h"

#include "platform/PathSeparator.h"
#include "res/Version.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Action = DialogCommandLine::Action;

std::string Absolute(const std::string& relative)
{
    return (std::filesystem::current_path() / relative).string();
}

TEST(DialogCommandLineTest, AsksForWhatItSays)
{
    const bool windows = kPathSeparator == '\\';
    struct Case
    {
        const char* what;
        std::vector<std::string> args;
        Action action;
        std::vector<std::string> reports; ///< relative ones are made absolute against the current folder
        std::string refusal;
    };
    // POSIX names are bytes, kept as given also where they are no UTF-8.
    const std::string absolute = windows ? "C:\\abs\\b \xC3\xA4.rtf" : "/abs/b \xE4.rtf";
    const std::string inSub = std::string("sub") + kPathSeparator + "c.rtf";
    const Case cases[] = {
        {"nothing", {}, Action::Open, {}, ""},
        {"reports", {"a.rtf", absolute, "", inSub}, Action::Open, {"a.rtf", absolute, inSub}, ""},
        {"help", {"--help"}, Action::Help, {}, ""},
        {"short help after a report", {"a.rtf", "-h"}, Action::Help, {}, ""},
        {"version", {"--version"}, Action::Version, {}, ""},
        {"help wins over an unknown option", {"--bogus", "--help"}, Action::Help, {}, ""},
        {"unknown option", {"a.rtf", "--bogus", "-x"}, Action::Refused, {}, "unknown option '--bogus'"},
        // The dialog takes no values: an option is named as it was given.
        {"unknown option with a value", {"--bogus=1", "--help=x"}, Action::Refused, {}, "unknown option '--bogus=1'"},
        {"version wins over an unknown option", {"-x", "--version"}, Action::Version, {}, ""},
        {"single-dash option", {"-platform"}, Action::Refused, {}, "unknown option '-platform'"},
        {"a dash alone is a name", {"-"}, Action::Open, {"-"}, ""},
        {"after -- every argument is a report", {"--", "--help", "-x.rtf"}, Action::Open, {"--help", "-x.rtf"}, ""},
        {"/? is help on Windows, a name elsewhere",
         {"/?"},
         windows ? Action::Help : Action::Open,
         windows ? std::vector<std::string>{} : std::vector<std::string>{"/?"},
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const DialogCommandLine command = ParseDialogCommandLine(c.args);
        EXPECT_EQ(command.action, c.action);
        std::vector<std::string> expected;
        for (const std::string& report : c.reports)
            expected.push_back(std::filesystem::path(report).is_absolute() ? report : Absolute(report));
        EXPECT_EQ(command.reports, expected);
        EXPECT_EQ(command.refusal, c.refusal);
    }
}

TEST(DialogCommandLineTest, HelpVersionAndRefusalInWords)
{
    EXPECT_EQ(DialogUsage().rfind("Usage: RTF2Qastor11 [REPORT...]\n", 0), 0u);
    EXPECT_NE(DialogUsage().find("  --version      show the version and exit\n"), std::string::npos);
    EXPECT_EQ(DialogVersionLine(), std::string("RTF2Qastor11 ") + kProductVersion);

    const DialogCommandLine refused = ParseDialogCommandLine({"--bogus"});
    EXPECT_EQ(RefusalLines(refused),
              "RTF2Qastor11: unknown option '--bogus'\nTry 'RTF2Qastor11 --help' for more information.\n");
    const DialogMessage box = MessageOfCommandLine(refused);
    EXPECT_EQ(box.caption, "RTF2Qastor11");
    EXPECT_EQ(box.icon, MessageIcon::Warning);
    EXPECT_EQ(box.text, "The dialog was not opened: unknown option '--bogus'.\n\nRTF2Qastor11 --help shows what the "
                        "command line takes.");
    EXPECT_EQ(MessageOfCommandLine(ParseDialogCommandLine({"--help"})).text, DialogUsage());
    EXPECT_EQ(MessageOfCommandLine(ParseDialogCommandLine({"--version"})).text, DialogVersionLine());
}

// "Open with" and a typed command line give the dialog what a drop of the same paths gives: a
// folder its reports sorted by name, the report folder from the first, a missing file nothing.
TEST(DialogCommandLineTest, ReportsComeUpAsDropped)
{
    const CScratchFolder folder;
    std::filesystem::create_directories(folder.File("in"));
    for (const char* name : {"b.rtf", "A.RTF", "notes.txt"})
        WriteBytes(folder.File(std::string("in") + kPathSeparator + name), "");
    WriteBytes(folder.File("loose.rtf"), "");

    const DialogCommandLine command =
        ParseDialogCommandLine({folder.File("in"), folder.File("loose.rtf"), folder.File("missing.rtf")});
    ASSERT_EQ(command.action, Action::Open);
    CConverterState state;
    state.m_strEditPath = "stored";
    EXPECT_FALSE(state.ApplyDrop(command.reports).has_value());
    const std::string in = folder.File("in") + kPathSeparator;
    EXPECT_EQ(state.m_listReports, (std::vector<std::string>{in + "A.RTF", in + "b.rtf", folder.File("loose.rtf")}));
    EXPECT_NE(state.m_strEditPath, "stored");

    CConverterState nothing;
    nothing.m_strEditPath = "stored";
    const auto message = nothing.ApplyDrop(ParseDialogCommandLine({folder.File("missing.rtf")}).reports);
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->text.find("does not exist"), std::string::npos) << message->text;
    EXPECT_EQ(nothing.m_strEditPath, "stored");
}

// Reports the program was opened with are told of one by one when they give nothing, also
// when others gave reports: nobody saw these names before the dialog came up.
TEST(DialogCommandLineTest, OpenedReportsThatGiveNothingAreNamed)
{
    const CScratchFolder folder;
    std::filesystem::create_directories(folder.File("empty"));
    WriteBytes(folder.File("a.rtf"), "");
    std::vector<std::string> given = {folder.File("a.rtf"), folder.File("missing.rtf"), folder.File("empty")};
    std::string expected = "These were not added to the list of reports:\n'" + folder.File("missing.rtf") +
                           "' does not exist\nthe folder '" + folder.File("empty") + "' holds no reports (RTF (*.RTF))";
    if (kPathSeparator == '/')
    {
        given.push_back("/dev/null");
        expected += "\n'/dev/null' is not a regular file (a pipe, device or socket)";
    }

    CConverterState state;
    const auto message = state.ApplyOpenedReports(ParseDialogCommandLine(given).reports);
    EXPECT_EQ(state.m_listReports, std::vector<std::string>{folder.File("a.rtf")});
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->text, expected);

    CConverterState clean;
    EXPECT_EQ(clean.ApplyOpenedReports({folder.File("a.rtf")}), std::nullopt);
    CConverterState none;
    const auto nothing = none.ApplyOpenedReports({folder.File("missing.rtf")});
    ASSERT_TRUE(nothing.has_value());
    EXPECT_EQ(nothing->text.rfind("Nothing was added to the list of reports:\n", 0), 0u) << nothing->text;
}
} // namespace

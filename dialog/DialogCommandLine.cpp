// The dialog program reads its command line before anything is shown: the help and the
// version end it at once (also without a display), a refused option ends it with one message,
// and the reports become absolute paths, so that the report folder they give names a folder
// whatever the program's working folder is later. What the reports stand for (a folder's
// reports, the report folder) is the drop's rule, applied by the dialog's state.
#include "dialog/DialogCommandLine.h"

#include "cmdline/CommandLineReader.h"
#include "cmdline/CommandLineTexts.h"
#include "platform/Files.h"
#include "res/Version.h"

#include <cstddef>
#include <optional>
#include <span>

namespace
{
/// The dialog program has no options of its own: the help, the version and "--" are every
/// program's.
enum class Option
{};

/// Where the help's descriptions of the options begin.
constexpr std::size_t kHelpColumn = 17;

DialogCommandLine WithAction(DialogCommandLine::Action action)
{
    DialogCommandLine command;
    command.action = action;
    return command;
}
} // namespace

DialogCommandLine ParseDialogCommandLine(std::vector<std::string> args)
{
    using Kind = CommandLineItem<Option>::Kind;
    using Action = DialogCommandLine::Action;
    DialogCommandLine command;
    CCommandLineReader<Option> reader(args, std::span<const CommandLineOption<Option>>());
    while (std::optional<CommandLineItem<Option>> item = reader.Next())
    {
        switch (item->kind)
        {
        case Kind::Operand:
            if (!item->text.empty())
                command.reports.push_back(AbsolutePath(item->text));
            break;
        case Kind::Help:
            return WithAction(Action::Help);
        case Kind::Version:
            return WithAction(Action::Version);
        case Kind::Unknown:
        case Kind::Option:
        case Kind::MissingValue:
            // The help or the version further on still wins: the first refusal is kept.
            if (command.refusal.empty())
                command.refusal = "unknown option '" + item->text + "'";
            break;
        }
    }
    if (!command.refusal.empty())
    {
        command.action = Action::Refused;
        command.reports.clear();
    }
    return command;
}

std::string DialogUsage()
{
    std::string usage = "Usage: ";
    usage += kProgramCaption;
    usage += " [REPORT...]\n"
             "Opens the dialog that converts RTF inspection reports into the import file\n"
             "QASTOR11.TMP of the statistics database.\n"
             "\n"
             "The REPORTs come up listed, as if they had been dropped on the list: a folder\n"
             "stands for the *.rtf files directly inside it, sorted by name, and the report\n"
             "folder becomes the folder of the first report.\n"
             "\n";
    usage += CommonOptionsHelp(kHelpColumn, "REPORT");
    usage += "\n"
             "The command-line converter rtf2qastor11-batch makes the same import file\n"
             "without the dialog.\n";
    return usage;
}

std::string DialogVersionLine()
{
    return VersionLine(kProgramCaption, kProductVersion);
}

std::string RefusalLines(const DialogCommandLine& command)
{
    return UsageErrorLines(kProgramCaption, command.refusal);
}

DialogMessage MessageOfCommandLine(const DialogCommandLine& command)
{
    DialogMessage message;
    message.caption = kProgramCaption;
    message.icon = MessageIcon::Information;
    switch (command.action)
    {
    case DialogCommandLine::Action::Help:
        message.text = DialogUsage();
        break;
    case DialogCommandLine::Action::Version:
        message.text = DialogVersionLine();
        break;
    case DialogCommandLine::Action::Refused:
        message.icon = MessageIcon::Warning;
        message.text = "The dialog was not opened: " + command.refusal + ".\n\n" + kProgramCaption +
                       " --help shows what the command line takes.";
        break;
    case DialogCommandLine::Action::Open:
        break;
    }
    return message;
}

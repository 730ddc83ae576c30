// The dialog program reads its command line before anything is shown: the help and the
// version end it at once (also without a display), a refused option ends it with one message,
// and the reports become absolute paths, so that the report folder they give names a folder
// whatever the program's working folder is later. What the reports stand for (a folder's
// reports, the report folder) is the drop's rule, applied by the dialog's state.
#include "dialog/DialogCommandLine.h"

#include "platform/Files.h"
#include "platform/PathSeparator.h"
#include "res/Version.h"

namespace
{
/// The command prompt's way of asking for help, where "/" does not begin a path of its own.
constexpr bool kSlashQuestionIsHelp = kPathSeparator == '\\';

DialogCommandLine WithAction(DialogCommandLine::Action action)
{
    DialogCommandLine command;
    command.action = action;
    return command;
}
} // namespace

DialogCommandLine ParseDialogCommandLine(const std::vector<std::string>& args)
{
    using Action = DialogCommandLine::Action;
    DialogCommandLine command;
    bool optionsEnded = false;
    for (const std::string& arg : args)
    {
        if (arg.empty())
            continue;
        if (optionsEnded || arg == "-" || (arg[0] != '-' && !(kSlashQuestionIsHelp && arg == "/?")))
        {
            command.reports.push_back(AbsolutePath(arg));
            continue;
        }
        if (arg == "--")
            optionsEnded = true;
        else if (arg == "--help" || arg == "-h" || arg == "/?")
            return WithAction(Action::Help);
        else if (arg == "--version")
            return WithAction(Action::Version);
        else if (command.refusal.empty())
            command.refusal = "unknown option '" + arg + "'";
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
             "\n"
             "  -h, --help     show this help and exit"
#ifdef _WIN32
             " (also /?)"
#endif
             "\n"
             "  --version      show the version and exit\n"
             "  --             end of options; every later argument is a REPORT\n"
             "\n"
             "The command-line converter rtf2qastor11-batch makes the same import file\n"
             "without the dialog.\n";
    return usage;
}

std::string DialogVersionLine()
{
    return std::string(kProgramCaption) + ' ' + kProductVersion;
}

std::string RefusalLines(const DialogCommandLine& command)
{
    return std::string(kProgramCaption) + ": " + command.refusal + "\nTry '" + kProgramCaption +
           " --help' for more information.\n";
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

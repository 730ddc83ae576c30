#pragma once

// The dialog program's command line, the same for both front ends: the reports a file
// manager's "Open with" passes (or a user types), the help and the version, and a refusal of
// every other option, so that a mistyped option never becomes a report that does not exist.

#include "dialog/DialogMessage.h"

#include <string>
#include <vector>

/// What the command line asks of the dialog program.
struct DialogCommandLine
{
    enum class Action
    {
        Open,    ///< open the dialog, with `reports` listed as if dropped
        Help,    ///< show DialogUsage and end
        Version, ///< show DialogVersionLine and end
        Refused, ///< say `refusal` and end without opening the dialog
    };

    Action action = Action::Open;
    std::vector<std::string> reports; ///< Open: the REPORT arguments as absolute paths, in order
    std::string refusal;              ///< Refused: what is wrong, e.g. "unknown option '-x'"
};

/// Reads the arguments that follow the program name. "--help" ("-h", and "/?" on Windows) or
/// "--version" anywhere before "--" wins over everything else; otherwise an argument that
/// begins with "-" (but "-" alone) before "--" is refused. Empty arguments are no reports.
DialogCommandLine ParseDialogCommandLine(std::vector<std::string> args);

/// The help, ending with a line break.
std::string DialogUsage();

/// The version, as "RTF2Qastor11 1.0.1", without a line break.
std::string DialogVersionLine();

/// What a terminal is told of a refusal: the program's name, what is wrong, and where to look,
/// two lines each ending with a line break.
std::string RefusalLines(const DialogCommandLine& command);

/// What a program without a terminal (Windows) shows in a message box for a command line that
/// does not open the dialog: the help, the version or the refusal.
DialogMessage MessageOfCommandLine(const DialogCommandLine& command);

#pragma once

#include "BatchRun.h"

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
        UsageError,
    };

    Action action = Action::Run;
    BatchRequest request; ///< filled for Run
    std::string error;    ///< what is wrong, for UsageError
};

/// Reads the arguments that follow the program name.
BatchCliCommand ParseBatchCli(const std::vector<std::string>& args);

/// The usage text, ending with a line break.
std::string BatchCliUsage();

/// The folder part of a report path with its trailing "/": "in/a.rtf" gives "in/",
/// a bare file name gives "./".
std::string ReportFolderOf(const std::string& reportPath);

/// Runs the command-line converter on the arguments that follow the program name. Returns the
/// exit status: 0 when every report converted, 1 when any problem occurred, 2 for a usage
/// error. showProgress draws a progress line on err for a run that takes over a second.
int RunBatchCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                bool showProgress = false);

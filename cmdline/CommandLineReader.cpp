/*
 * Sorts one argument by its spelling alone and cuts an option's name from its value; no state is
 * kept here, so the caller must say whether "--" was already met.
 */
#include "cmdline/CommandLineReader.h"

ArgumentKind KindOfArgument(std::string_view argument, bool optionsEnded) noexcept
{
    if (optionsEnded)
        return ArgumentKind::Operand;
    if (kSlashQuestionIsHelp && argument == "/?")
        return ArgumentKind::Help;
    if (argument.size() < 2 || argument[0] != '-') // "-" alone is a file name
        return ArgumentKind::Operand;
    if (argument == "--")
        return ArgumentKind::EndOfOptions;
    // Compared whole, so "--help=x" falls through to Option.
    if (argument == "--help" || argument == "-h")
        return ArgumentKind::Help;
    if (argument == "--version")
        return ArgumentKind::Version;
    return ArgumentKind::Option;
}

std::string_view OptionNameOf(std::string_view argument) noexcept
{
    return argument.substr(0, argument.find('='));
}

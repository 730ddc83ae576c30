/*
 * Builds the texts as strings and leaves the printing to the caller. The help's lines all go
 * through one helper that pads the option to a given column, so that the descriptions line up.
 */
#include "cmdline/CommandLineTexts.h"

#include "cmdline/CommandLineReader.h"

namespace
{
void AddOptionLine(std::string& help, std::string_view option, std::size_t descriptionColumn,
                   std::string_view description)
{
    std::string line = "  ";
    line += option;
    // An option that reaches the column still gets one blank: with column 10, "  --version" is 11
    // characters long and grows to 12, so its description starts late but does not run into it.
    line.resize(descriptionColumn > line.size() ? descriptionColumn : line.size() + 1, ' ');
    line += description;
    help += line;
    help += '\n';
}
} // namespace

std::string CommonOptionsHelp(std::size_t descriptionColumn, std::string_view operand)
{
    std::string help;
    AddOptionLine(help, "-h, --help", descriptionColumn,
                  kSlashQuestionIsHelp ? "show this help and exit (also /?)" : "show this help and exit");
    AddOptionLine(help, "--version", descriptionColumn, "show the version and exit");
    AddOptionLine(help, "--", descriptionColumn, "end of options; every later argument is a " + std::string(operand));
    return help;
}

std::string VersionLine(std::string_view program, std::string_view version)
{
    std::string line(program);
    line += ' ';
    line += version;
    return line;
}

std::string UsageErrorLines(std::string_view program, std::string_view error)
{
    std::string lines(program);
    lines += ": ";
    lines += error;
    lines += "\nTry '";
    lines += program;
    lines += " --help' for more information.\n";
    return lines;
}

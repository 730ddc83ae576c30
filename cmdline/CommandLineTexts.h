#pragma once

// The words of the shared command-line conventions, the same in both programs: the help's lines
// of the options every program has, the version line, and a usage error in two lines that point
// to --help.

#include <cstddef>
#include <string>
#include <string_view>

/// The help's lines of -h/--help (with "/?" on Windows), --version and "--", each description
/// at `descriptionColumn`; "--" makes every later argument an `operand`. Each line ends with a
/// line break.
std::string CommonOptionsHelp(std::size_t descriptionColumn, std::string_view operand);

/// "rtf2qastor11-batch 1.0.1": what --version shows, without a line break.
std::string VersionLine(std::string_view program, std::string_view version);

/// What a terminal is told of a command line that is wrong: the program's name and what is
/// wrong, then where to look, as GNU tools do (the help is not repeated). Two lines, each
/// ending with a line break.
std::string UsageErrorLines(std::string_view program, std::string_view error);

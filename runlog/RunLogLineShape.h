#pragma once

#include <string_view>

/// How a line of the log looks at a glance, without reading it as JSON.
enum class RunLogLineShape
{
    Blank,   ///< nothing but blanks: passed over, as the line end a run puts before its line
    NoText,  ///< NUL bytes where its text would begin: the zeros a crash or power cut leaves
    Begun,   ///< begins as this program's lines do, or as a start of one cut short, but is no whole line
    Whole,   ///< begins as this program's lines do and ends as a JSON object ends, with no NUL byte
    Foreign, ///< text that begins as no line of this program's does
};

/// The shape of one line, without its line end. A line of this program's begins `{"time":`,
/// with blanks allowed before and between its parts, as JSON allows them; a line cut inside
/// that beginning, or where NUL bytes follow it, begins as one too.
RunLogLineShape ShapeOfRunLogLine(std::string_view line);

#pragma once

#include "runlog/RunLogEntry.h"
#include "runlog/RunLogKeeping.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

/// What a line (a run's, or the line before a placement) says of the kept import files:
/// nothing for a line that names none or is no JSON object.
RunLogKeeping KeepingOfLine(std::string_view line);

/// True for the line a run writes before its new file takes the import file's name (see
/// CRunLogLineWriter::BeginPlacing).
bool IsPlacingLine(std::string_view line);

/// The run that a placing line announces, as its own line would give it had the new file
/// taken the name (outcome "converted"); none for any other line.
std::optional<RunLogEntry> RunOfPlacingLine(std::string_view line);

/// The end of the run log as a run finds it before it changes anything.
struct RunLogTail
{
    bool absent = false;  ///< nothing has the log's name: a run's line starts one
    bool ours = false;    ///< a regular file whose first line with text is one of this program's (or with none)
    bool cut = false;     ///< it ends inside a line
    std::string lastLine; ///< its last complete line, without the line feed
    std::error_code error;
};

/// Reads the first lines (up to the first with text) and the last byte of the log at `path`,
/// and with `lastLine` its last complete line too, read back from its end.
RunLogTail ReadRunLogTail(const std::string& path, bool lastLine = true);

class CRunLogLineWriter;
/// Writes a run's line from its entry and what it did with the kept files.
void WriteRunLine(CRunLogLineWriter& line, const RunLogEntry& run, const RunLogKeeping& keeping);

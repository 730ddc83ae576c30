#pragma once

#include "batch/ContentHash.h"
#include "batch/RunLogLookup.h"

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

/// What stands at the run log's name, as a run finds it before it writes.
enum class RunLogState
{
    Absent,     ///< no log yet: the run's line starts one
    Ours,       ///< a log of this program's lines (or an empty file)
    Foreign,    ///< a file of another program's format: left alone
    NotRegular, ///< a folder, a link, a device or a pipe: left alone
    NotRead,    ///< it could not be opened or read to its end; `error` says why
};

/// The run log as a run read it: its state, and the earlier conversions of the contents it
/// looked for.
struct RunLogReading
{
    RunLogState state = RunLogState::Absent;
    RunLogLookup lookup; ///< empty unless the log is Ours (or NotRead part of the way)
    std::error_code error;
};

/// Reads the log at `path` once, through, looking for earlier conversions of `wanted`. A file
/// whose first line does not begin as this program's lines do is another program's and is not
/// searched.
RunLogReading ReadRunLogForRun(const std::string& path, const std::vector<ContentHash>& wanted);

/// What an append to the log did.
struct RunLogAppend
{
    bool notRegular = false; ///< the name holds no regular file, which was left as it is
    std::error_code error;   ///< why the line could not be written
    bool Written() const { return !notRegular && !error; }
};

/// Appends `line` (one whole line, ending in its line feed) to the log at `path`, creating it
/// where there is none, with one write, and makes it durable before it returns. `freshLine`
/// first ends a line that an earlier run did not finish, in the same write, so that the new
/// line stands on a line of its own.
RunLogAppend AppendRunLogLine(const std::string& path, std::string_view line, bool freshLine);

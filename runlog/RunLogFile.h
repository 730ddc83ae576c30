#pragma once

#include "codec/ContentHash.h"
#include "runlog/RunLogLineWriter.h"
#include "runlog/RunLogLookup.h"
#include "runlog/RunLogUpkeep.h"

#include <cstddef>
#include <functional>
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
    std::size_t foreignLine = 0; ///< for a Foreign log, the line (from 1) that showed it
};

/// Reads the log at `path` once, through, looking for earlier conversions of `wanted`; with
/// none wanted, only its ends are read (LookAtRunLogEnds). A file whose first line with text
/// (lines of NUL bytes, which a crash leaves, have none) does not begin as this program's lines
/// do is another program's and is not searched. With `upkeep` (started on this log by this run),
/// its work is waited for first, and the lines it read past the index are not read again.
RunLogReading ReadRunLogForRun(const std::string& path, std::vector<ContentHash> wanted,
                               CRunLogUpkeep* upkeep = nullptr);

/// What an append to the log did.
struct RunLogAppend
{
    bool notRegular = false; ///< the name holds no regular file, which was left as it is
    std::error_code error;   ///< why the line could not be written
    bool Written() const { return !notRegular && !error; }
};

/// Appends one line to the log at `path`, creating it where there is none: `compose` gives the
/// line's run and reports to the writer it is handed, which writes them in pieces as its
/// buffer fills (a line that fits the buffer, as that of a run of a few hundred reports does,
/// goes in one write); the line is then ended and made durable before this returns. A failed
/// piece ends the writing: what went before it stays as a line cut short, which every reader
/// passes over. `freshLine` first ends a line that an earlier run did not finish, in the first
/// piece, so that the new line stands on a line of its own.
RunLogAppend AppendRunLogLine(const std::string& path, bool freshLine,
                              const std::function<void(CRunLogLineWriter& line)>& compose);

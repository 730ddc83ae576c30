#pragma once

#include "platform/Files.h"
#include "runlog/RunLogLookup.h"

#include <cstddef>
#include <cstdint>
#include <system_error>

/// The line (from 1) whose text shows the open log of `size` bytes to be another program's
/// file: its first line with text (lines of NUL bytes or blanks have none), when that does not
/// begin as this program's lines do. 0 for a log of this program's, or on an error, which goes
/// to `error`. Reads the log's first lines only.
std::size_t ForeignLineOfRunLog(CSystemFile& log, std::uint64_t size, std::error_code& error);

/// Looks at the two ends of the open log of `size` bytes, without the lines between them: its
/// first lines up to the first with text, which tells whether it is another program's file,
/// and its last lines back to the last whole line of this program's, with the damaged lines
/// after it and a last line cut short. The lookup found has no earlier conversions: what a run
/// that looks for none needs to know before it appends its line, at the cost of a line or two.
RunLogLookup LookAtRunLogEnds(CSystemFile& log, std::uint64_t size);

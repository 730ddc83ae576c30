#pragma once

#include "platform/Files.h"
#include "runlog/RunLogLookup.h"

#include <cstdint>

/// Looks at the two ends of the open log of `size` bytes, without the lines between them: its
/// first lines up to the first with text, which tells whether it is another program's file,
/// and its last lines back to the last whole line of this program's, with the damaged lines
/// after it and a last line cut short. The lookup found has no earlier conversions: what a run
/// that looks for none needs to know before it appends its line, at the cost of a line or two.
RunLogLookup LookAtRunLogEnds(CSystemFile& log, std::uint64_t size);

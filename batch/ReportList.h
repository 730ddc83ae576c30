#pragma once

#include "batch/BatchRun.h"

#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

/// Reads report paths from an open stream to its end and appends them to `paths`: one a line
/// (a line ends at LF; a CR right before it is dropped, so lists written on Windows work), or
/// with `nulSeparated` one per NUL-ended entry, which holds any name; empty entries are passed
/// over and a last entry needs no terminator. Gives why a read failed (errno), or EINTR when
/// the stop request was set while it read.
std::error_code ReadReportList(std::FILE* in, bool nulSeparated, const StopFlag* stop, std::vector<std::string>& paths);

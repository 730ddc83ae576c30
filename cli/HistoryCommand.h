#pragma once

#include <ostream>
#include <string>

/// Prints the runs of the folder's run log on `out`, newest first: one line each (time, user
/// and host, reports, records, outcome), or with `json` the log's own lines as they stand.
/// Lines that are not the log's own, a cut last line and a log that is not there are said on
/// `err`. Gives the exit status: 0, or 1 when the log could not be read.
int ShowRunHistory(const std::string& folder, bool json, std::ostream& out, std::ostream& err);

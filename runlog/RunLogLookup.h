#pragma once

#include "codec/ContentHash.h"
#include "convert/ByteSource.h"
#include "runlog/RunLogEntry.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <system_error>
#include <vector>

/// The latest earlier run that converted a report of some content.
struct EarlierConversion
{
    std::string reportPath; ///< the report's path as that run was given it
    std::string time;       ///< as the log has it, ISO 8601
    std::string user;
    std::string host;
    std::string importFile;
};

/// Whether a content is one that a look through the log is for.
using WantedContent = std::function<bool(const ContentHash& hash)>;

/// What a look through the run log found.
struct RunLogLookup
{
    std::map<ContentHash, EarlierConversion> earlier; ///< for each wanted content that was converted before
    bool lastLineCut = false;                         ///< the log ends inside a line (a run that crashed writing it)
    std::error_code error;                            ///< why the log could not be read to its end
    /// The line (counted from 1) whose text showed the log to be another program's file: the
    /// first line that holds text, when it does not begin as this program's lines do. 0 for a
    /// log of this program's, which the look went through.
    std::size_t foreignLine = 0;
    /// Damaged lines (NUL bytes, cut, too long, or text of another kind) at the log's end,
    /// after its last line of this program's: those that came since the last run that wrote
    /// its line, which this run is the first to find. A cut last line is not among them.
    std::size_t damagedLines = 0;
};

/// Reads the log once, in pieces, and finds for every wanted content the latest run that
/// converted it: a report counts as converted by a run when that run put its import file in
/// place and its line gives the report a digest (it was read to its end) and records. Lines
/// that are not the log's own are passed over. A log whose first line with text is no line of
/// this program's is another program's file: it is not searched.
RunLogLookup LookUpEarlierConversions(CByteSource& log, const WantedContent& wanted);
/// The same for the contents of a list.
RunLogLookup LookUpEarlierConversions(CByteSource& log, std::vector<ContentHash> wanted);

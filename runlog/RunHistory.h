#pragma once

#include "convert/ByteSource.h"
#include "runlog/RunLogEntry.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

/// Every run the log holds, as read for showing.
struct RunHistory
{
    std::vector<RunLogEntry> runs;   ///< in the order they were written, oldest first
    std::size_t unreadableLines = 0; ///< complete lines that are not the log's own
    bool lastLineCut = false;        ///< the log ends inside a line
    std::error_code error;           ///< why the log could not be read to its end
};

/// Reads every line of the log; lines that are not its own are counted and left out.
RunHistory ReadRunHistory(CByteSource& log);

/// "2026-12-20 14:03" of an ISO 8601 time; the text as it is when it is not one.
std::string ShortTime(std::string_view iso8601);

/// The DIM2 records of all the run's reports.
std::int64_t RecordsOfRun(const RunLogEntry& run);

/// One line of the history as the command line prints it: time, user and host, reports,
/// records, outcome.
std::string HistoryLine(const RunLogEntry& run);

#pragma once

#include "codec/ContentHash.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The name of the run log, beside the import file: the statistics database reads only
/// QASTOR11.TMP, so the log is never imported.
inline constexpr std::string_view kRunLogFileName = "RTF2Qastor11-runs.jsonl";

/// How often one kind of warning or problem occurred in a report.
struct RunLogCount
{
    std::string kind;
    std::int64_t count = 0;

    bool operator==(const RunLogCount&) const = default;
};

/// One listed report as the log keeps it.
struct RunLogReport
{
    std::string path;                  ///< as the run was given it
    std::optional<std::int64_t> size;  ///< none when it could not be opened
    std::string modified;              ///< its modification time, ISO 8601; empty when unknown
    std::optional<ContentHash> hash;   ///< of every byte read; none unless read to its end
    std::int64_t records = 0;          ///< DIM2 records it gave
    std::vector<RunLogCount> warnings; ///< by kind, in the order they first occurred
    std::vector<RunLogCount> problems;

    bool operator==(const RunLogReport&) const = default;
};

/// One run, one line of the log.
struct RunLogEntry
{
    std::string time; ///< when the run ended, ISO 8601 with the UTC offset
    std::string user;
    std::string host;
    std::string program;
    std::string version;
    std::string databaseFolder;
    std::string naming; ///< "dimension" or "feature"
    /// The reading choices other than the default ("fill by-name, decimal comma, decode
    /// names"); empty, and not written, for the default reading.
    std::string reading;
    std::string outcome;    ///< "converted", "failed" or "nothing changed"
    std::string importFile; ///< the import file's name; empty when the run left none
    std::optional<std::int64_t> importSize;
    std::optional<ContentHash> importHash;
    std::vector<RunLogReport> reports;

    bool operator==(const RunLogEntry&) const = default;
};

/// The entry as one line of JSON, ending in a line feed.
std::string RunLogLine(const RunLogEntry& entry);

/// The entry that a line (without its line end) holds; none for a line that is not one of the
/// log's: cut short, damaged, or written by another program.
std::optional<RunLogEntry> ParseRunLogLine(std::string_view line);

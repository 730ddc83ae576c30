#pragma once

#include "codec/ContentHash.h"
#include "platform/Files.h"
#include "runlog/RunLogLookup.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The name of the digest index beside the run log: an aid to the lookup of earlier
/// conversions, which the log alone decides. Never a report, never imported.
inline constexpr std::string_view kRunLogIndexFileName = "RTF2Qastor11-runs.index";
/// The name the index is written under before it takes its own.
inline constexpr std::string_view kRunLogIndexNewFileName = "RTF2Qastor11-runs.index.new";

/// The index's path beside the log at `logPath`.
std::string RunLogIndexPathOf(const std::string& logPath);

/// How far the log may grow past what the index covers before a run extends the index.
inline constexpr std::uint64_t kRunLogIndexTailBytes = std::uint64_t{16} << 20;
/// The most digests one extension of the index holds in memory (24 bytes each).
inline constexpr std::size_t kRunLogIndexNewEntries = std::size_t{1} << 17;
/// The most extensions one run makes: a long log that has no index yet gets one over a few runs,
/// none of which takes much longer than a look through the whole log.
inline constexpr int kRunLogIndexExtensionsPerRun = 8;
/// How many small pieces (ones of at most twice an extension's entries, none merged yet) at the
/// index's end an extension merges into one, the new piece among them. The pieces merged before
/// stay as they are: a merge rewrites only the index's tail, about a dozen runs' pieces, however
/// long the log, and the index holds one merged piece for each kRunLogIndexMostSegments
/// extensions (on a log of 1,000 runs of 10,000 reports about 21, beside at most 11 small ones).
inline constexpr std::size_t kRunLogIndexMostSegments = 12;

/// A digest's first 64 bits (its key) and the offset of a log line that converted it.
struct RunLogIndexEntry
{
    std::uint64_t key = 0;
    std::uint64_t offset = 0;

    auto operator<=>(const RunLogIndexEntry&) const = default;
};

/// The lines of the log past what its index covers, read as an extension of the index reads
/// them, for a lookup that comes later in the same run (see CRunLogUpkeep): the log's identity
/// and size then, the offsets [from, to) of the whole lines read, and the digests (their first
/// 64 bits) that those lines converted with the offset of each line, sorted.
struct RunLogTailEntries
{
    FileIdentity identity;
    std::uint64_t logSize = 0;
    std::uint64_t from = 0;
    std::uint64_t to = 0;
    std::vector<RunLogIndexEntry> entries;
};

/// The most bytes of the log past the index that RunLogIndexTail reads: twice what the log may
/// grow past the index before a run extends it.
inline constexpr std::uint64_t kRunLogIndexTailMostBytes = 2 * kRunLogIndexTailBytes;

/// Reads the lines of the open log of `facts` past what the trusted index at `indexPath`
/// covers; none when the index is not trusted or more than `mostBytes` lie past it.
std::optional<RunLogTailEntries> RunLogIndexTail(CSystemFile& log, const FileFacts& facts, const std::string& indexPath,
                                                 std::uint64_t mostBytes = kRunLogIndexTailMostBytes);

/// Looks up the `wanted` contents in the open log of `facts` (a regular file of this
/// program's, as its ends show) through the index at `indexPath`: the index names the lines of
/// the log up to where it covers that converted each digest, each such line is read to confirm
/// it, and the log past what the index covers is looked through as a whole log would be. None
/// whenever there is any doubt (no index, one of another log or another program's, damaged,
/// cut, or one the log does not confirm): the caller looks through the whole log then.
/// With `tail` read from this very log as it is now (same identity and size, from where the
/// index ends), its entries stand for the lines it read, which are then not looked through.
std::optional<RunLogLookup> LookUpThroughRunLogIndex(CSystemFile& log, const FileFacts& facts,
                                                     const std::string& indexPath, std::vector<ContentHash> wanted,
                                                     const RunLogTailEntries* tail = nullptr);

/// Extends the index at `indexPath` over the open log of `facts` once the log has grown past it
/// by kRunLogIndexTailBytes (or starts one where none can be trusted), by at most
/// kRunLogIndexNewEntries digests, in bounded memory: the new piece is appended to the index, or
/// merged with the small pieces at its end into one written in their place (see
/// kRunLogIndexMostSegments); a new index is written under another name that then takes the
/// index's. Only the run that holds
/// the folder's lock may call it. A failure leaves at worst an index that the next lookup does
/// not trust; nothing of it reaches the run. True when the index was extended. The tests give
/// smaller bounds.
bool ExtendRunLogIndex(CSystemFile& log, const FileFacts& facts, const std::string& indexPath,
                       std::uint64_t tailBytes = kRunLogIndexTailBytes,
                       std::size_t newEntries = kRunLogIndexNewEntries);

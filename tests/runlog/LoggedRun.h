#pragma once

// A run log entry as the tests of the run log and of the history windows write it, and the
// digest of a report's bytes.

#include "codec/ContentHash.h"
#include "runlog/RunLogEntry.h"

#include <string>
#include <string_view>
#include <utility>

/// A run at `time` by user "quality" on host "CMM-2" that ended as `outcome`, with no reports.
inline RunLogEntry LoggedRun(std::string time, std::string outcome)
{
    RunLogEntry entry;
    entry.time = std::move(time);
    entry.user = "quality";
    entry.host = "CMM-2";
    entry.outcome = std::move(outcome);
    return entry;
}

/// The content digest of `bytes`, as the run takes it of a report.
inline ContentHash HashOf(std::string_view bytes)
{
    CContentHasher hasher;
    hasher.Add(bytes.data(), bytes.size());
    return hasher.Digest();
}

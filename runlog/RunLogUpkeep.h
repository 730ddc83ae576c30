#pragma once

#include "platform/Files.h"
#include "runlog/RunLogIndex.h"
#include "runlog/RunLogLookup.h"

#include <optional>
#include <string>
#include <thread>

/// What the upkeep found of the log, as it was then (its identity and size).
struct RunLogUpkeepFindings
{
    FileIdentity identity;
    std::uint64_t size = 0;
    RunLogLookup ends;                     ///< LookAtRunLogEnds
    std::optional<RunLogTailEntries> tail; ///< the lines past the index, when it is trusted
};

/// The work on the folder's run log that needs nothing of the run's reports, done on a thread
/// of its own while the run converts: the log's ends looked at, the digest index beside it
/// extended as far as one run does, and the lines past the index read (RunLogIndexTail), so
/// that the lookup after the conversion reads only the index and what was appended since. Only the run that holds the
/// folder's lock starts it, after its last write into the log before the lookup; nothing is
/// written into the log until Finish (or the destructor) has waited for it. Whatever fails
/// leaves the lookup to do it all itself, as it would without.
class CRunLogUpkeep
{
public:
    explicit CRunLogUpkeep(std::string logPath);
    ~CRunLogUpkeep() { Finish(); }
    CRunLogUpkeep(const CRunLogUpkeep&) = delete;
    CRunLogUpkeep& operator=(const CRunLogUpkeep&) = delete;

    /// Waits for the work to end: what it found, if it could read the log.
    const RunLogUpkeepFindings* Finish();

private:
    void Work();

    std::string m_strLogPath;
    std::optional<RunLogUpkeepFindings> m_findings;
    std::thread m_thread;
};

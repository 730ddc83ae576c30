#pragma once

#include "batch/BatchRun.h"
#include "platform/Files.h"
#include "platform/LockFile.h"
#include "platform/MachineTime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

/// Who holds a report folder's lock, as its lock file names it.
struct LockHolder
{
    std::string host;
    std::int64_t process = 0;
    std::string since; ///< "hh:mm:ss", the holder's local time when its run began
};

/// The lock file's text for a holder: one "host", "process" and "since" line.
std::string LockFileText(const LockHolder& holder);
/// The holder that a lock file's text names; what it does not name stays empty.
LockHolder ParseLockFileText(std::string_view text);
/// "hh:mm:ss".
std::string ClockText(const LocalTime& time);
/// The holder as the texts name another run: "host, process 4711, since 09:15:02".
std::string HolderText(const LockHolder& holder);

/// The lock of one report folder, held by one run for its whole length, so that two runs never
/// write into the same folder at once. The lock file stands beside the import file and names
/// the run that holds it; a run that ends removes it, and the system lets go of the lock of a
/// run that died, so that the next run takes it over.
class CRunLock
{
public:
    enum class Outcome
    {
        Taken,
        Held,    ///< another run holds it; `holder` says which
        Failed,  ///< the lock file could not be made; `error` says why
        Stopped, ///< the stop request came while the run waited
    };

    struct Result
    {
        Outcome outcome = Outcome::Failed;
        std::error_code error;
        LockHolder holder;
    };

    /// Takes the lock at `path`, trying again for up to `waitSeconds` while another run holds
    /// it, and looking at `stop` between the tries; `waiting` (may be empty) hears once of the
    /// holder when the waiting begins.
    Result Take(const std::string& path, int waitSeconds, const StopFlag* stop,
                const std::function<void(const LockHolder&)>& waiting = {});
    FileIdentity Identity() const noexcept { return m_file.Identity(); }

private:
    Result TakeOnce(const std::string& path);

    CLockFile m_file;
};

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
    std::string since;      ///< "hh:mm:ss", the holder's local time when its run began
    std::string unfinished; ///< the name of the holder's unfinished import file in the folder
};

/// The lock file's text for a holder: one "host", "process", "since" and "unfinished" line.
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
/// run that died, so that the next run takes it over. Where the file system has no locks, the
/// lock file's exclusive creation is the lock: one of a run of this computer that is gone is
/// replaced, one of another computer stands until that run or a person removes it.
class CRunLock
{
public:
    /// How the lock is held.
    enum class Means
    {
        SystemLock,   ///< the system's lock, or the file's creation where the file system has none
        FileCreation, ///< the file's creation alone, as on a file system without locks
    };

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
        /// Held: the file system has no locks and whether the holder still runs cannot be
        /// known here (a run of another computer, or a file that names none), so its lock file
        /// stands until it is removed.
        bool unverifiable = false;
    };

    explicit CRunLock(Means means = Means::SystemLock) : m_means(means) {}
    ~CRunLock();
    CRunLock(const CRunLock&) = delete;
    CRunLock& operator=(const CRunLock&) = delete;

    /// Takes the lock at `path` for the run whose unfinished import file will be `unfinished`,
    /// trying again for up to `waitSeconds` while another run holds it, and looking at `stop`
    /// between the tries; `waiting` (may be empty) hears once of the holder when the waiting
    /// begins.
    Result Take(const std::string& path, const std::string& unfinished, int waitSeconds, const StopFlag* stop,
                const std::function<void(const LockHolder&)>& waiting = {});
    FileIdentity Identity() const noexcept { return m_file.Identity(); }

private:
    Result TakeOnce(const std::string& path, const std::string& text);
    /// Takes the lock by the file's creation, or by the replacement of a dead run's file.
    Result TakeByCreation(const std::string& path, const std::string& text);
    /// Writes the run's text into a file just created and makes it durable.
    Result Fill(const std::string& text);

    Means m_means;
    CLockFile m_file;
    bool m_bCreated = false; ///< held by the file's creation; this process names it as its own
};

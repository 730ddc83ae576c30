#pragma once

// A lock and the conditions that threads wait for under it, for a hand-over between two
// threads. One file per platform (ThreadSync-posix.cpp, ThreadSync-win32.cpp): on POSIX they
// are std::mutex and std::condition_variable; on Windows the system's slim lock and condition
// variable, because the C++ runtime's there wait and wake through semaphores, which under wine
// costs a round trip to its server for every wake.

#if !defined(_WIN32)
#include <condition_variable>
#endif
#include <mutex>

/// A lock that std::unique_lock and std::lock_guard can hold (hence the lower-case names).
class CThreadLock
{
public:
    CThreadLock() noexcept;
    ~CThreadLock() = default;
    CThreadLock(const CThreadLock&) = delete;
    CThreadLock& operator=(const CThreadLock&) = delete;

    void lock() noexcept;   // NOLINT(readability-identifier-naming): the name std::unique_lock calls
    void unlock() noexcept; // NOLINT(readability-identifier-naming): the name std::unique_lock calls

private:
    friend class CThreadCondition;
#if defined(_WIN32)
    alignas(void*) unsigned char m_szLock[sizeof(void*)]; ///< the system's lock
#else
    std::mutex m_mutex;
#endif
};

/// A condition that threads wait for under a CThreadLock.
class CThreadCondition
{
public:
    CThreadCondition() noexcept;
    ~CThreadCondition();
    CThreadCondition(const CThreadCondition&) = delete;
    CThreadCondition& operator=(const CThreadCondition&) = delete;

    /// Releases the held lock, waits for a wake, takes the lock again; may also return without
    /// a wake.
    void Wait(std::unique_lock<CThreadLock>& lock);
    /// Waits until `ready()` holds, looked at under the lock.
    template <typename Ready>
    void Wait(std::unique_lock<CThreadLock>& lock, Ready ready)
    {
        while (!ready())
            Wait(lock);
    }
    /// Wakes one waiting thread, if any.
    void NotifyOne() noexcept;

private:
#if defined(_WIN32)
    alignas(void*) unsigned char m_szCondition[sizeof(void*)]; ///< the system's condition variable
#else
    std::condition_variable m_condition;
#endif
};

#pragma once

#include <condition_variable>
#include <mutex>

/// Lets a test hold another thread (a run on the worker thread, say) until it says go.
class CGate
{
public:
    /// Lets every waiter through, now and later.
    void Open()
    {
        std::lock_guard lock(m_mutex);
        m_bOpen = true;
        m_changed.notify_all();
    }

    /// Returns once the gate is open.
    void Wait()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_bOpen; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bOpen = false;
};

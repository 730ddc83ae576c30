#include "platform/ThreadSync.h"

CThreadLock::CThreadLock() noexcept = default;

void CThreadLock::lock() noexcept
{
    m_mutex.lock();
}

void CThreadLock::unlock() noexcept
{
    m_mutex.unlock();
}

CThreadCondition::CThreadCondition() noexcept = default;

CThreadCondition::~CThreadCondition() = default;

void CThreadCondition::Wait(std::unique_lock<CThreadLock>& lock)
{
    // The waiting is std::condition_variable's on the lock's own mutex, which stays held
    // by `lock` before and after.
    std::unique_lock<std::mutex> inner(lock.mutex()->m_mutex, std::adopt_lock);
    m_condition.wait(inner);
    inner.release();
}

void CThreadCondition::NotifyOne() noexcept
{
    m_condition.notify_one();
}

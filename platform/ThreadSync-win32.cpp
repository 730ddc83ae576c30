#include "platform/ThreadSync.h"

#include <windows.h>

#include <new>

namespace
{
static_assert(sizeof(SRWLOCK) == sizeof(void*) && alignof(SRWLOCK) <= alignof(void*));
static_assert(sizeof(CONDITION_VARIABLE) == sizeof(void*) && alignof(CONDITION_VARIABLE) <= alignof(void*));

PSRWLOCK SystemLock(unsigned char* storage)
{
    return std::launder(reinterpret_cast<PSRWLOCK>(storage));
}

PCONDITION_VARIABLE SystemCondition(unsigned char* storage)
{
    return std::launder(reinterpret_cast<PCONDITION_VARIABLE>(storage));
}
} // namespace

CThreadLock::CThreadLock() noexcept
{
    new (m_szLock) SRWLOCK(SRWLOCK_INIT);
}

// A slim lock holds no resource of the system's: there is nothing to release.

void CThreadLock::lock() noexcept
{
    AcquireSRWLockExclusive(SystemLock(m_szLock));
}

void CThreadLock::unlock() noexcept
{
    ReleaseSRWLockExclusive(SystemLock(m_szLock));
}

CThreadCondition::CThreadCondition() noexcept
{
    new (m_szCondition) CONDITION_VARIABLE(CONDITION_VARIABLE_INIT);
}

CThreadCondition::~CThreadCondition() = default;

void CThreadCondition::Wait(std::unique_lock<CThreadLock>& lock)
{
    // Without a time limit it returns only when woken (or without cause): never with a failure.
    SleepConditionVariableSRW(SystemCondition(m_szCondition), SystemLock(lock.mutex()->m_szLock), INFINITE, 0);
}

void CThreadCondition::NotifyOne() noexcept
{
    WakeConditionVariable(SystemCondition(m_szCondition));
}

/*
 * Caches the zone offset of the last quarter hour asked for, and reads the clock.
 */
#include "platform/MachineTime.h"

#include <chrono>

LocalTime CLocalTimes::At(std::int64_t unixSeconds)
{
    // Rounds down, so -900 to -1 share slot -1 and 0 to 899 slot 0.
    const std::int64_t slot = (unixSeconds >= 0 ? unixSeconds : unixSeconds - kSlotSeconds + 1) / kSlotSeconds;
    if (!m_bKnown || slot != m_nSlot)
    {
        const LocalTime time = LocalTimeAt(unixSeconds);
        m_bKnown = true;
        m_nSlot = slot;
        m_nOffset = time.offsetMinutes;
        return time;
    }
    return LocalTimeWithOffset(unixSeconds, m_nOffset);
}

std::int64_t UnixSecondsNow()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

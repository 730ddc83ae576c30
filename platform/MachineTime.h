#pragma once

// What this machine says of itself: the user the program runs as, the machine's name, the
// clock and its time zone. One file per platform (MachineTime-posix.cpp, MachineTime-win32.cpp)
// beside the arithmetic that both share (MachineTime.cpp).

#include "codec/IsoTime.h"

#include <cstdint>
#include <string>

/// The name of the user this program runs as, as the system knows it ("quality"); its number
/// when it has no name.
std::string UserName();

/// This machine's name on the network ("CMM-2"); empty when the system gives none.
std::string HostName();

/// The local time of a moment given in seconds since 1970-01-01 UTC, by this machine's time
/// zone and its daylight-saving rules for that moment.
LocalTime LocalTimeAt(std::int64_t unixSeconds);

/// LocalTimeAt for many moments, most of them close together (the modification times of a
/// run's reports): the time zone is asked once per quarter of an hour (the finest step in
/// which time zones change their offset), the rest is arithmetic.
class CLocalTimes
{
public:
    LocalTime At(std::int64_t unixSeconds);

private:
    static constexpr std::int64_t kSlotSeconds = 15 * 60;
    std::int64_t m_nSlot = 0;
    bool m_bKnown = false;
    int m_nOffset = 0;
};

/// Seconds since 1970-01-01 UTC of a file's modification time in the system's own units (as
/// FileFacts gives it: nanoseconds on POSIX, 100-nanosecond ticks since 1601 on Windows).
std::int64_t UnixSecondsOfFileTime(std::int64_t systemTime);

/// Seconds since 1970-01-01 UTC, now.
std::int64_t UnixSecondsNow();

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// A moment as the clock on the wall of this machine shows it, with its distance from UTC.
struct LocalTime
{
    int year = 1970;
    int month = 1; ///< 1..12
    int day = 1;   ///< 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int offsetMinutes = 0; ///< local time minus UTC, e.g. 60 for +01:00
};

/// The local time of a moment given in seconds since 1970-01-01 UTC, by this machine's time
/// zone and its daylight-saving rules for that moment.
LocalTime LocalTimeAt(std::int64_t unixSeconds);

/// The local time of a moment whose distance from UTC is known: LocalTimeAt's answer where
/// `offsetMinutes` is the time zone's for that moment.
LocalTime LocalTimeWithOffset(std::int64_t unixSeconds, int offsetMinutes);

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

/// ISO 8601 with the UTC offset: "2026-12-20T14:03:11+01:00".
std::string Iso8601(const LocalTime& time);

/// Room for the longest text WriteIso8601 writes (a year far out of range included).
inline constexpr std::size_t kIso8601Bytes = 64;

/// Writes Iso8601(time) at `out`, which has room for kIso8601Bytes, and gives its length.
std::size_t WriteIso8601(const LocalTime& time, char* out);

/// Seconds since 1970-01-01 UTC, now.
std::int64_t UnixSecondsNow();

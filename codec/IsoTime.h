#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// A moment as the clock on the wall shows it, with its distance from UTC.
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

/// The wall-clock time of a moment given in seconds since 1970-01-01 UTC, at a known distance
/// from UTC (proleptic Gregorian calendar).
LocalTime LocalTimeWithOffset(std::int64_t unixSeconds, int offsetMinutes);

/// ISO 8601 with the UTC offset: "2026-12-20T14:03:11+01:00".
std::string Iso8601(const LocalTime& time);

/// Room for the longest text WriteIso8601 writes (a year far out of range included).
inline constexpr std::size_t kIso8601Bytes = 64;

/// Writes Iso8601(time) at `out`, which has room for kIso8601Bytes, and gives its length.
std::size_t WriteIso8601(const LocalTime& time, char* out);

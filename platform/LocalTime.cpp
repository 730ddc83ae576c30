/*
 * Turns Unix seconds into local calendar time and writes that as ISO 8601 text. CLocalTimes::At
 * asks the system through LocalTimeAt for the first moment in a slot of time and keeps the offset
 * found. Later moments in that slot go through LocalTimeWithOffset, which needs only arithmetic,
 * with CivilFromDays giving the date.
 */
#include "platform/LocalTime.h"

#include "convert/FixedDigits.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{
/// Year, month and day of a count of days since 1970-01-01 (proleptic Gregorian calendar).
void CivilFromDays(std::int64_t days, LocalTime& time)
{
    // Counts from 0000-03-01 instead, so that a leap day comes last in its year. Day 0 becomes
    // 719468: era 4, day 135080 of it, year 369 and day 306 of that year, which is month 10 from
    // March, so 1970-01-01.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthFromMarch = (5 * dayOfYear + 2) / 153;
    time.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    time.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    // January and February belong to the March-based year before, hence the added 1.
    time.year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (time.month <= 2 ? 1 : 0));
}

/// Writes `value` (0 to 99) as two digits at `out`.
char* WriteTwoDigits(char* out, int value)
{
    FixedDigits::WritePair(out, static_cast<std::uint64_t>(value));
    return out + 2;
}
} // namespace

// `out` must have room for kIso8601Bytes. The length is returned and must be used, since the
// digit-by-digit way writes no terminating zero.
std::size_t WriteIso8601(const LocalTime& time, char* out)
{
    // The sign is kept apart from the size: -330 minutes gives "-05:30", and -30 keeps its minus
    // although its hours are 0.
    const int offset = std::abs(time.offsetMinutes);
    const char sign = time.offsetMinutes < 0 ? '-' : '+';
    // Values that do not fit the fixed two-digit pairs go through snprintf, which may need more
    // characters.
    if (time.year < 0 || time.year > 9999 || offset >= 100 * 60)
    {
        const int length =
            std::snprintf(out, kIso8601Bytes, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", time.year, time.month,
                          time.day, time.hour, time.minute, time.second, sign, offset / 60, offset % 60);
        // snprintf gives the length it wanted, so a text that was cut is counted as what fits
        // before the zero.
        return length < 0 ? 0 : std::min(static_cast<std::size_t>(length), kIso8601Bytes - 1);
    }
    // Written digit by digit: a run log line holds one for each of thousands of reports.
    char* p = WriteTwoDigits(out, time.year / 100);
    p = WriteTwoDigits(p, time.year % 100);
    *p++ = '-';
    p = WriteTwoDigits(p, time.month);
    *p++ = '-';
    p = WriteTwoDigits(p, time.day);
    *p++ = 'T';
    p = WriteTwoDigits(p, time.hour);
    *p++ = ':';
    p = WriteTwoDigits(p, time.minute);
    *p++ = ':';
    p = WriteTwoDigits(p, time.second);
    *p++ = sign;
    p = WriteTwoDigits(p, offset / 60);
    *p++ = ':';
    p = WriteTwoDigits(p, offset % 60);
    return static_cast<std::size_t>(p - out);
}

std::string Iso8601(const LocalTime& time)
{
    char text[kIso8601Bytes];
    return std::string(text, WriteIso8601(time, text));
}

LocalTime LocalTimeWithOffset(std::int64_t unixSeconds, int offsetMinutes)
{
    const std::int64_t local = unixSeconds + static_cast<std::int64_t>(offsetMinutes) * 60;
    // Rounds down so that the seconds left are 0 to 86399: local -1 gives day -1 and 86399, which
    // is 23:59:59 on 1969-12-31.
    const std::int64_t days = (local >= 0 ? local : local - 86399) / 86400;
    const std::int64_t seconds = local - days * 86400;
    LocalTime time;
    CivilFromDays(days, time);
    time.hour = static_cast<int>(seconds / 3600);
    time.minute = static_cast<int>(seconds / 60 % 60);
    time.second = static_cast<int>(seconds % 60);
    time.offsetMinutes = offsetMinutes;
    return time;
}

// Only the latest slot is remembered, so moments that jump between slots ask the system again each
// time. A reused offset holds only if it does not change within the slot.
LocalTime CLocalTimes::At(std::int64_t unixSeconds)
{
    // Rounded down too, or the slots on both sides of 1970 would share number 0.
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

/*
 * Splits Unix seconds with a given offset into calendar fields, and writes such fields as ISO 8601
 * text. The offset comes from the caller; no time zone is looked up. The writer puts digit pairs
 * straight into the caller's buffer and leaves years and offsets too wide for pairs to snprintf.
 */
#include "codec/IsoTime.h"

#include "convert/FixedDigits.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{
/// Writes `value` (0 to 99) as two digits at `out`.
char* WriteTwoDigits(char* out, int value)
{
    FixedDigits::WritePair(out, static_cast<std::uint64_t>(value));
    return out + 2;
}
} // namespace

std::size_t WriteIso8601(const LocalTime& time, char* out)
{
    // The sign is split off first, so that -330 minutes gives "-05:30" and not a minus in both
    // parts.
    const int offset = std::abs(time.offsetMinutes);
    const char sign = time.offsetMinutes < 0 ? '-' : '+';
    // A pair holds 0 to 99, which limits the year to 9999 and the offset to less than 100 hours.
    if (time.year < 0 || time.year > 9999 || offset >= 100 * 60)
    {
        const int length =
            std::snprintf(out, kIso8601Bytes, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", time.year, time.month,
                          time.day, time.hour, time.minute, time.second, sign, offset / 60, offset % 60);
        // snprintf returns the length it wanted, which can exceed what fitted.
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
    // No NUL is written on this path, so callers must go by the returned length.
    return static_cast<std::size_t>(p - out);
}

std::string Iso8601(const LocalTime& time)
{
    char text[kIso8601Bytes];
    return std::string(text, WriteIso8601(time, text));
}

LocalTime LocalTimeWithOffset(std::int64_t unixSeconds, int offsetMinutes)
{
    using namespace std::chrono;
    const sys_seconds local{seconds{unixSeconds + static_cast<std::int64_t>(offsetMinutes) * 60}};
    // floor rounds towards the past, which keeps the clock time from going negative: second -1 at
    // offset 0 is 23:59:59 on 1969-12-31.
    const sys_days day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{local - day};
    LocalTime time;
    time.year = static_cast<int>(date.year());
    time.month = static_cast<int>(static_cast<unsigned>(date.month()));
    time.day = static_cast<int>(static_cast<unsigned>(date.day()));
    time.hour = static_cast<int>(clock.hours().count());
    time.minute = static_cast<int>(clock.minutes().count());
    time.second = static_cast<int>(clock.seconds().count());
    time.offsetMinutes = offsetMinutes;
    return time;
}

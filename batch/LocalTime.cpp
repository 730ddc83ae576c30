/*
 * Turns Unix seconds into calendar fields by integer arithmetic and writes such fields as ISO 8601
 * text. LocalTimeWithOffset shifts the moment by the offset, splits it into days and seconds, and
 * leaves the date to CivilFromDays. CLocalTimes::At asks LocalTimeAt only when the moment falls in
 * another slot than the last one looked up, and otherwise reuses the remembered offset.
 */
#include "batch/LocalTime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{
/// Year, month and day of a count of days since 1970-01-01 (proleptic Gregorian calendar).
void CivilFromDays(std::int64_t days, LocalTime& time)
{
    // Counts from 0000-03-01, so a leap day ends its year. Day 0 becomes 719468: era 4, year 369
    // of it, day 306, which is January 1, 1970.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthFromMarch = (5 * dayOfYear + 2) / 153;
    time.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    time.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    time.year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (time.month <= 2 ? 1 : 0));
}

// Fills from the last digit back and drops higher ones: 123 in two digits gives "23". The value
// must not be negative, nor `digits` exceed the buffer.
void AppendDigits(std::string& text, int value, int digits)
{
    char buffer[12];
    for (int i = digits - 1; i >= 0; --i)
    {
        buffer[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    text.append(buffer, static_cast<std::size_t>(digits));
}
} // namespace

std::string Iso8601(const LocalTime& time)
{
    const int offset = std::abs(time.offsetMinutes);
    // AppendDigits would cut a five-digit year and cannot write a minus sign.
    if (time.year < 0 || time.year > 9999)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", time.year, time.month, time.day,
                      time.hour, time.minute, time.second, time.offsetMinutes < 0 ? '-' : '+', offset / 60,
                      offset % 60);
        return text;
    }
    // Written digit by digit: a run log line holds one for each of thousands of reports.
    std::string text;
    text.reserve(25);
    AppendDigits(text, time.year, 4);
    text += '-';
    AppendDigits(text, time.month, 2);
    text += '-';
    AppendDigits(text, time.day, 2);
    text += 'T';
    AppendDigits(text, time.hour, 2);
    text += ':';
    AppendDigits(text, time.minute, 2);
    text += ':';
    AppendDigits(text, time.second, 2);
    text += time.offsetMinutes < 0 ? '-' : '+';
    AppendDigits(text, offset / 60 % 100, 2);
    text += ':';
    AppendDigits(text, offset % 60, 2);
    return text;
}

LocalTime LocalTimeWithOffset(std::int64_t unixSeconds, int offsetMinutes)
{
    const std::int64_t local = unixSeconds + static_cast<std::int64_t>(offsetMinutes) * 60;
    // Rounds down, also before 1970: second -1 gives day -1 and 86399 seconds, thus 23:59:59.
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

LocalTime CLocalTimes::At(std::int64_t unixSeconds)
{
    // Rounded down too, so that the seconds just before 1970 do not share slot 0.
    const std::int64_t slot = (unixSeconds >= 0 ? unixSeconds : unixSeconds - kSlotSeconds + 1) / kSlotSeconds;
    if (!m_bKnown || slot != m_nSlot)
    {
        const LocalTime time = LocalTimeAt(unixSeconds);
        m_bKnown = true;
        m_nSlot = slot;
        // Holds for the whole slot, so a change of offset inside one would go unnoticed.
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

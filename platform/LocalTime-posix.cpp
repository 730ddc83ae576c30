/*
 * Asks the system for local time and its UTC offset, and turns file times in nanoseconds into
 * whole seconds.
 */
#include "platform/LocalTime.h"

#include <ctime>

LocalTime LocalTimeAt(std::int64_t unixSeconds)
{
    const auto moment = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // A moment the system cannot convert gives a default LocalTime.
    if (localtime_r(&moment, &local) == nullptr)
        return {};
    LocalTime time;
    time.year = local.tm_year + 1900;
    time.month = local.tm_mon + 1;
    time.day = local.tm_mday;
    time.hour = local.tm_hour;
    time.minute = local.tm_min;
    time.second = local.tm_sec;
    time.offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    return time;
}

std::int64_t UnixSecondsOfFileTime(std::int64_t systemTime)
{
    constexpr std::int64_t kNanoseconds = 1000000000;
    // Rounds down also before 1970: -1 nanosecond gives second -1, where plain division would give
    // 0.
    return systemTime >= 0 ? systemTime / kNanoseconds : -((-systemTime + kNanoseconds - 1) / kNanoseconds);
}

/*
 * Gets names and local time from Windows, whose clock counts 100-nanosecond ticks from 1601.
 * LocalTimeAt turns Unix seconds into such ticks, lets the system apply the time zone, and derives
 * the offset by turning both the UTC and the local fields back into ticks.
 */
#include "platform/MachineTime.h"

#include "platform/Utf16Text.h"

#include <windows.h>

std::string UserName()
{
    wchar_t name[257];
    DWORD size = sizeof name / sizeof name[0];
    if (!GetUserNameW(name, &size) || size == 0)
        return {};
    return Utf8Of(std::wstring_view(name, size - 1)); // the size counts the terminating NUL
}

std::string HostName()
{
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = sizeof name / sizeof name[0];
    if (!GetComputerNameW(name, &size))
        return {};
    return Utf8Of(std::wstring_view(name, size)); // here it does not
}

namespace
{
/// 100-nanosecond ticks between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kTicksTo1970 = 116444736000000000;
constexpr std::int64_t kTicksPerSecond = 10000000;

FILETIME FileTimeOf(std::int64_t unixSeconds)
{
    // Second 0 becomes kTicksTo1970 itself; a FILETIME holds the count as two 32-bit halves.
    const auto ticks = static_cast<std::uint64_t>(unixSeconds * kTicksPerSecond + kTicksTo1970);
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return time;
}

// Reads the fields as if they were UTC, whatever zone they are in; 0 when they form no valid date.
std::int64_t TicksOf(const SYSTEMTIME& time)
{
    FILETIME file;
    if (!SystemTimeToFileTime(&time, &file))
        return 0;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime);
}
} // namespace

LocalTime LocalTimeAt(std::int64_t unixSeconds)
{
    const FILETIME file = FileTimeOf(unixSeconds);
    SYSTEMTIME utc;
    SYSTEMTIME local;
    // The null zone means the one this machine is set to.
    if (!FileTimeToSystemTime(&file, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        return {};
    LocalTime time;
    time.year = local.wYear;
    time.month = local.wMonth;
    time.day = local.wDay;
    time.hour = local.wHour;
    time.minute = local.wMinute;
    time.second = local.wSecond;
    // Two hours ahead of UTC differ by 72000000000 ticks; divided by 600000000 per minute, that is
    // 120.
    time.offsetMinutes = static_cast<int>((TicksOf(local) - TicksOf(utc)) / (60 * kTicksPerSecond));
    return time;
}

std::int64_t UnixSecondsOfFileTime(std::int64_t systemTime)
{
    const std::int64_t ticks = systemTime - kTicksTo1970;
    // Rounds down before 1970 too: -1 tick gives second -1.
    return ticks >= 0 ? ticks / kTicksPerSecond : -((-ticks + kTicksPerSecond - 1) / kTicksPerSecond);
}

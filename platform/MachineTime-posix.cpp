/*
 * Answers from the POSIX calls who runs the program, on which machine, and what the local clock
 * shows at a given moment. The functions share no state; times go in as whole seconds or
 * nanoseconds since 1970.
 */
#include "platform/MachineTime.h"

#include <ctime>
#include <limits.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

std::string UserName()
{
    const uid_t user = geteuid();
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr && found->pw_name[0] != '\0')
        return found->pw_name;
    return std::to_string(user);
}

std::string HostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    // The last byte is held back from the call and stays zero, so a cut name still ends.
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

LocalTime LocalTimeAt(std::int64_t unixSeconds)
{
    const auto moment = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr)
        return {};
    LocalTime time;
    time.year = local.tm_year + 1900;
    time.month = local.tm_mon + 1;
    time.day = local.tm_mday;
    time.hour = local.tm_hour;
    time.minute = local.tm_min;
    time.second = local.tm_sec;
    // tm_gmtoff counts seconds east of UTC: 3600 gives 60, -12600 gives -210.
    time.offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    return time;
}

std::int64_t UnixSecondsOfFileTime(std::int64_t systemTime)
{
    constexpr std::int64_t kNanoseconds = 1000000000;
    // Rounds down, where plain division would round towards zero: -1 ns gives -1, not 0.
    return systemTime >= 0 ? systemTime / kNanoseconds : -((-systemTime + kNanoseconds - 1) / kNanoseconds);
}

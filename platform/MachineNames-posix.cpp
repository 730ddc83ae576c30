/*
 * Looks up the effective user and the host name afresh at each call, keeping no state.
 */
#include "platform/MachineNames.h"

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
    // A missing entry is no error to getpwuid_r: it returns 0 and leaves `found` null, so both are
    // tested.
    if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr && found->pw_name[0] != '\0')
        return found->pw_name;
    return std::to_string(user);
}

std::string HostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

// The application name the settings are filed under, from the executable's path; the same
// rule on every platform, so "/" and ":" end a folder also where the system would not use them.
#include "settings/SettingsStore.h"

std::string ApplicationNameFromPath(const std::string& executablePath)
{
    const auto separator = executablePath.find_last_of("/\\:");
    std::string name = separator == std::string::npos ? executablePath : executablePath.substr(separator + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

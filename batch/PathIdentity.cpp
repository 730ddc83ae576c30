#include "batch/PathIdentity.h"

#include "platform/SystemFiles.h"

std::optional<FileIdentity> IdentityOfPath(const std::string& path)
{
    if (NamesADevice(path))
        return std::nullopt;
    return IdentityAtPath(path);
}

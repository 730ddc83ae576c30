/*
 * Turns device names away before IdentityAtPath gets to see them.
 */
#include "batch/PathIdentity.h"

#include "platform/Files.h"

std::optional<FileIdentity> IdentityOfPath(const std::string& path)
{
    if (NamesADevice(path))
        return std::nullopt;
    return IdentityAtPath(path);
}

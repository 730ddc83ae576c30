#pragma once

#include <cerrno>
#include <system_error>

/// The reason the C library gave for a failure it has just reported: errno, in the generic
/// category. Where it left errno at 0 the failure counts as an input/output error, so that a
/// failed call never looks like a call that did not fail.
inline std::error_code ErrnoFailure() noexcept
{
    const int error = errno;
    return {error != 0 ? error : EIO, std::generic_category()};
}

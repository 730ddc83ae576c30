#include "platform/SystemErrors.h"

#include <cerrno>

std::error_code LastSystemError()
{
    // A code of 0 would read as success, so a failure without errno becomes an I/O error.
    if (errno == 0)
        return std::make_error_code(std::errc::io_error);
    return {errno, std::generic_category()};
}

std::string SystemErrorText(const std::error_code& error)
{
    return error.message();
}

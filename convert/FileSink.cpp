/*
 * Reports a short fwrite as an error code.
 */
#include "convert/FileSink.h"

#include "convert/ErrnoFailure.h"

#include <cerrno>

std::error_code CFileSink::Write(const char* data, std::size_t size)
{
    // A stale errno would misstate the failure.
    errno = 0;
    if (std::fwrite(data, 1, size, m_pFile) == size)
        return {};
    return ErrnoFailure();
}

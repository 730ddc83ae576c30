#include "convert/FileSink.h"

#include <cerrno>

bool CFileSink::Write(const char* data, std::size_t size, int& errorNumber)
{
    errno = 0;
    if (std::fwrite(data, 1, size, m_pFile) == size)
        return true;
    errorNumber = errno;
    return false;
}

#include "convert/FileSource.h"

#include "convert/ErrnoFailure.h"

#include <cerrno>

SourceRead CFileSource::Read(char* buffer, std::size_t capacity)
{
    if (m_error)
        return {0, m_error};
    errno = 0;
    const std::size_t count = std::fread(buffer, 1, capacity, m_pFile);
    if (std::ferror(m_pFile))
    {
        // Bytes that arrived before the error are handed on; the error follows on the next read
        // without touching the stream again.
        m_error = ErrnoFailure();
        if (count == 0)
            return {0, m_error};
    }
    return {count, {}};
}

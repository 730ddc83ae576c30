#include "FileSource.h"

#include <cerrno>

SourceRead CFileSource::Read(char* buffer, std::size_t capacity)
{
    errno = 0;
    const std::size_t count = std::fread(buffer, 1, capacity, m_pFile);
    // Bytes that arrived before an error are handed on; the error shows on the next read,
    // which then stores nothing.
    if (count == 0 && std::ferror(m_pFile))
        return {0, true, errno};
    return {count, false, 0};
}

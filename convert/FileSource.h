#pragma once

#include "convert/ByteSource.h"

#include <cstdio>
#include <system_error>

/// A byte source over an open stdio stream (opened in binary mode); does not own it.
class CFileSource final : public CByteSource
{
public:
    explicit CFileSource(std::FILE* file) : m_pFile(file) {}

    SourceRead Read(char* buffer, std::size_t capacity) override;

private:
    std::FILE* m_pFile;
    std::error_code m_error; // an error came with the last bytes; the next read reports it
};

#pragma once

#include "convert/ByteSink.h"

#include <cstdio>

/// A byte sink over an open stdio stream (opened in binary mode); does not own it.
class CFileSink final : public CByteSink
{
public:
    explicit CFileSink(std::FILE* file) : m_pFile(file) {}

    std::error_code Write(const char* data, std::size_t size) override;

private:
    std::FILE* m_pFile;
};

/*
 * Backs the stream with tmpfile, whose file is deleted automatically when the returned pointer
 * closes it.
 */
#include "tests/support/InputStream.h"

std::unique_ptr<std::FILE, FileCloser> InputOf(const std::string& bytes)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
    if (file)
    {
        std::fwrite(bytes.data(), 1, bytes.size(), file.get());
        std::rewind(file.get());
    }
    return file;
}

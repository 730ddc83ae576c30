/*
 * Replaces a file's content with the given bytes through one stdio stream and returns the first
 * failure.
 */
#include "batch/WholeFileWrite.h"

#include "convert/ErrnoFailure.h"

#include "batch/Utf16Text.h"

#include <cstdio>

std::error_code WriteFileBytes(const std::string& path, std::string_view bytes)
{
    errno = 0;
    std::FILE* file = _wfopen(Utf16Of(path).c_str(), L"wb");
    if (file == nullptr)
        return ErrnoFailure();
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::error_code error = written ? std::error_code() : ErrnoFailure();
    errno = 0;
    // Closing flushes what stdio still buffers, so a full disk may show only here; an earlier
    // error is kept.
    if (std::fclose(file) != 0 && !error)
        error = ErrnoFailure();
    return error;
}

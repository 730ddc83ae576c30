/*
 * Opens, writes and closes the file in one pass and gives the first failure met.
 */
#include "platform/WholeFileWrite.h"

#include "convert/ErrnoFailure.h"

std::error_code WriteFileBytes(const std::string& path, std::string_view bytes)
{
    // Cleared before each step, so that an errno left by an earlier call cannot pass for its
    // reason.
    errno = 0;
    std::FILE* file = OpenFileForWriting(path);
    if (file == nullptr)
        return ErrnoFailure();
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::error_code error = written ? std::error_code() : ErrnoFailure();
    errno = 0;
    if (std::fclose(file) != 0 && !error)
        error = ErrnoFailure(); // a write the system kept back may fail only here
    return error;
}

/*
 * Writes a whole buffer in two ways: WriteFileBytes through a C stream it opens and closes itself,
 * WriteWhole through a file that the caller opened and that stays open.
 */
#include "platform/Files.h"

#include "convert/ErrnoFailure.h"

std::error_code WriteFileBytes(const std::string& path, std::string_view bytes)
{
    errno = 0;
    std::FILE* file = OpenFileForWriting(path);
    if (file == nullptr)
        return ErrnoFailure();
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::error_code error = written ? std::error_code() : ErrnoFailure();
    errno = 0;
    // The stream is closed even after a failed write, and the write's reason, being the earlier
    // one, is kept.
    if (std::fclose(file) != 0 && !error)
        error = ErrnoFailure(); // a write the system kept back may fail only here
    return error;
}

std::error_code WriteWhole(CSystemFile& file, const char* data, std::size_t size)
{
    while (size > 0)
    {
        const Transfer written = file.Write(data, size);
        if (written.error)
        {
            if (CutShortBySignal(written.error))
                continue;
            return written.error;
        }
        if (written.count == 0)
            return std::make_error_code(std::errc::no_space_on_device);
        // If 4 of 10 bytes were taken, the next round writes 6 from data + 4.
        data += written.count;
        size -= written.count;
    }
    return {};
}

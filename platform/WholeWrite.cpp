/*
 * Offers the remaining bytes to Write until none are left or it fails.
 */
#include "platform/WholeWrite.h"

std::error_code WriteWhole(CSystemFile& file, const char* data, std::size_t size)
{
    while (size > 0)
    {
        const Transfer written = file.Write(data, size);
        if (written.error)
        {
            // Nothing was moved, so the same bytes are offered again.
            if (CutShortBySignal(written.error))
                continue;
            return written.error;
        }
        // Without this stop the loop would never end.
        if (written.count == 0)
            return std::make_error_code(std::errc::no_space_on_device);
        data += written.count;
        size -= written.count;
    }
    return {};
}

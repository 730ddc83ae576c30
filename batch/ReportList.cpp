// The list of --files-from: read in blocks, split at the separator, so that a list of any
// length costs one pass and one string per report. A read interrupted by a signal is retried
// unless the signal asked the program to stop.
#include "batch/ReportList.h"

#include "convert/ErrnoFailure.h"

#include <cerrno>
#include <cstring>

namespace
{
constexpr std::size_t kBlockBytes = 64 * 1024;

void Take(std::string& entry, bool nulSeparated, std::vector<std::string>& paths)
{
    if (!nulSeparated && !entry.empty() && entry.back() == '\r')
        entry.pop_back();
    if (!entry.empty())
        paths.push_back(std::move(entry));
    entry.clear();
}
} // namespace

std::error_code ReadReportList(std::FILE* in, bool nulSeparated, const StopFlag* stop, std::vector<std::string>& paths)
{
    const char separator = nulSeparated ? '\0' : '\n';
    std::string entry;
    char block[kBlockBytes];
    for (;;)
    {
        if (StopRequested(stop))
            return std::make_error_code(std::errc::interrupted);
        errno = 0;
        const std::size_t count = std::fread(block, 1, sizeof block, in);
        const char* next = block;
        const char* const end = block + count;
        while (next != end)
        {
            const char* found =
                static_cast<const char*>(std::memchr(next, separator, static_cast<std::size_t>(end - next)));
            if (found == nullptr)
            {
                entry.append(next, end);
                break;
            }
            entry.append(next, found);
            Take(entry, nulSeparated, paths);
            next = found + 1;
        }
        if (std::ferror(in))
        {
            const std::error_code error = ErrnoFailure();
            if (error != std::errc::interrupted)
                return error;
            std::clearerr(in);
            continue;
        }
        if (std::feof(in))
            break;
    }
    Take(entry, nulSeparated, paths);
    return {};
}

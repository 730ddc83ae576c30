// The list of --files-from: read in blocks, split at the separator, so that a list of any
// length costs one pass and its paths' bytes in one list. A read interrupted by a signal is retried
// unless the signal asked the program to stop. The bounds are checked as the bytes come, so
// that an endless source ends the reading promptly.
#include "cli/ReportList.h"

#include "codec/Utf8.h"
#include "convert/ErrnoFailure.h"
#include "platform/AnsiNames.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace
{
constexpr std::size_t kBlockBytes = 64 * 1024;

class CReportListCategory : public std::error_category
{
public:
    const char* name() const noexcept override { return "report list"; }
    std::string message(int value) const override
    {
        switch (static_cast<ReportListLimit>(value))
        {
        case ReportListLimit::TooLarge:
            return "it is larger than 64 MiB";
        case ReportListLimit::NameTooLong:
            return "it names a report longer than the system's longest path (" + std::to_string(kLongestListedName) +
                   " bytes)";
        case ReportListLimit::TooManyEmpties:
            return "it holds more than a million empty names";
        }
        return "it goes beyond the bounds of a list";
    }
};

/// The entries of one list as they are cut out of its bytes.
class CListEntries
{
public:
    CListEntries(bool nulSeparated, CReportPaths& paths) : m_bNulSeparated(nulSeparated), m_paths(paths) {}

    std::error_code Append(const char* begin, const char* end)
    {
        m_entry.append(begin, end);
        return m_entry.size() > kLongestListedName + 1 ? ReportListLimit::NameTooLong : std::error_code();
    }

    std::error_code Take()
    {
        if (!m_bNulSeparated && !m_entry.empty() && m_entry.back() == '\r')
            m_entry.pop_back();
        if (m_entry.size() > kLongestListedName)
            return ReportListLimit::NameTooLong;
        // A UTF-8 byte order mark before the first name is dropped, and the name with it
        // when nothing else is left.
        if (!m_entry.empty() && !m_bTookOne)
        {
            m_bTookOne = true;
            if (m_entry.starts_with(kUtf8ByteOrderMark))
            {
                m_entry.erase(0, kUtf8ByteOrderMark.size());
                if (m_entry.empty())
                    return {};
            }
        }
        if (!m_entry.empty())
            m_paths.push_back(m_entry);
        else if (++m_nEmpty > kMostEmptyNames)
            return ReportListLimit::TooManyEmpties;
        m_entry.clear();
        return {};
    }

private:
    bool m_bNulSeparated;
    CReportPaths& m_paths;
    std::string m_entry;
    bool m_bTookOne = false;
    std::size_t m_nEmpty = 0;
};

/// The names read from the list, from `from` on, as the program keeps names.
void TakeEncoding(CReportPaths& paths, std::size_t from)
{
    std::vector<std::string> names;
    bool utf8 = true;
    for (auto path = std::next(paths.begin(), static_cast<std::ptrdiff_t>(from)); path != paths.end(); ++path)
        utf8 = utf8 && IsValidUtf8(*path);
    if (utf8)
        return;
    for (auto path = std::next(paths.begin(), static_cast<std::ptrdiff_t>(from)); path != paths.end(); ++path)
        names.push_back(*path);
    NamesFromAnsi(names, 0);
    paths.erase_from(from);
    for (const std::string& name : names)
        paths.push_back(name);
}

std::error_code ReadEntries(std::FILE* in, const StopFlag* stop, char separator, CListEntries& entries)
{
    char block[kBlockBytes];
    std::size_t total = 0;
    for (;;)
    {
        if (StopRequested(stop))
            return std::make_error_code(std::errc::interrupted);
        errno = 0;
        const std::size_t count = std::fread(block, 1, sizeof block, in);
        total += count;
        if (total > kLargestReportList)
            return ReportListLimit::TooLarge;
        const char* next = block;
        const char* const end = block + count;
        while (next != end)
        {
            const char* found =
                static_cast<const char*>(std::memchr(next, separator, static_cast<std::size_t>(end - next)));
            if (const std::error_code error = entries.Append(next, found == nullptr ? end : found))
                return error;
            if (found == nullptr)
                break;
            if (const std::error_code error = entries.Take())
                return error;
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
            return entries.Take();
    }
}
} // namespace

const std::error_category& ReportListCategory() noexcept
{
    static const CReportListCategory category;
    return category;
}

std::error_code make_error_code(ReportListLimit limit) noexcept
{
    return {static_cast<int>(limit), ReportListCategory()};
}

std::error_code ReadReportList(std::FILE* in, bool nulSeparated, const StopFlag* stop, CReportPaths& paths)
{
    const std::size_t from = paths.size();
    CListEntries entries(nulSeparated, paths);
    if (const std::error_code error = ReadEntries(in, stop, nulSeparated ? '\0' : '\n', entries))
        return error;
    TakeEncoding(paths, from);
    return {};
}

#pragma once

#include "batch/BatchRun.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

/// The bounds of a list of reports, so that a list without end (a device, a runaway script)
/// stops at once instead of filling the memory.
inline constexpr std::size_t kLargestReportList = 64 * 1024 * 1024; ///< bytes of the whole list
inline constexpr std::size_t kMostEmptyNames = 1'000'000;           ///< empty entries passed over
#ifdef _WIN32
inline constexpr std::size_t kLongestListedName = 32'767; ///< the system's longest path, in bytes here
#else
inline constexpr std::size_t kLongestListedName = 4'095; ///< PATH_MAX less its terminating NUL
#endif

/// Why a list was refused by its bounds: the errors of reportListCategory().
enum class ReportListLimit
{
    TooLarge = 1,   ///< more than kLargestReportList bytes
    NameTooLong,    ///< an entry longer than kLongestListedName bytes
    TooManyEmpties, ///< more than kMostEmptyNames empty entries
};
const std::error_category& ReportListCategory() noexcept;
std::error_code make_error_code(ReportListLimit limit) noexcept;

template <>
struct std::is_error_code_enum<ReportListLimit> : std::true_type
{};

/// Reads report paths from an open stream to its end and appends them to `paths`: one a line
/// (a line ends at LF; a CR right before it is dropped, so lists written on Windows work), or
/// with `nulSeparated` one per NUL-ended entry, which holds any name; empty entries are passed
/// over and a last entry needs no terminator. A UTF-8 byte order mark at the list's start is
/// dropped; on Windows the names are taken as UTF-8 when the whole list is well-formed UTF-8,
/// and as the ANSI code page's bytes otherwise. Gives why a read failed (errno), EINTR when the
/// stop request was set while it read, or the ReportListLimit that the list went beyond (the
/// reading stops there).
std::error_code ReadReportList(std::FILE* in, bool nulSeparated, const StopFlag* stop, CReportPaths& paths);

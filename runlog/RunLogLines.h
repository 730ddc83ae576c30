#pragma once

#include "convert/ByteSource.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

/// How a read of the log ended.
struct RunLogLinesEnd
{
    bool lastLineCut = false; ///< the log ends inside a line (a run that crashed writing it)
    std::string cutLineStart; ///< the first bytes of that line, at most kCutLineStartBytes
    std::error_code error;    ///< why the log could not be read to its end
};

/// How many of a cut last line's first bytes the end of a read gives.
inline constexpr std::size_t kCutLineStartBytes = 64;

/// The longest line that is held to be read, 64 MiB: the line of a run of about 200,000 reports.
/// A longer one is damage (or another program's), and is given as kTooLongRunLogLine.
inline constexpr std::size_t kLongestRunLogLine = std::size_t{64} << 20;

/// What stands in a block for a line longer than the longest: one NUL byte, which every reader
/// passes over as damage.
inline constexpr std::string_view kTooLongRunLogLine{"\0\n", 2};

/// Reads the log in pieces and gives it as blocks of whole lines, each block ending in its last
/// line's line feed, so that memory holds one piece of 1 MiB, and one line longer than a piece
/// up to `longestLine` bytes and its line end (no less than a piece): a longer line is passed
/// over without being held, and stands in its block as kTooLongRunLogLine. A last line without
/// its line feed is one a run did not finish writing: it is not given, and the end says so.
RunLogLinesEnd ForEachRunLogBlock(CByteSource& log, const std::function<void(std::string_view)>& block,
                                  std::size_t longestLine = kLongestRunLogLine);

/// Gives every line of a block without its line end (LF or CR LF); empty lines are left out.
void ForEachLineOfBlock(std::string_view block, const std::function<void(std::string_view)>& line);

/// The line of the block that holds the byte at `at`, without its line end.
std::string_view LineAround(std::string_view block, std::size_t at);

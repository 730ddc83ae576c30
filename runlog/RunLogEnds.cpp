// The ends of the log, read by offset: the head forward until a line with text, the tail
// backward in pieces until it holds the start of a whole line of this program's. Each read
// holds the lines it looks at, no more than the longest line of the log plus a piece.
#include "runlog/RunLogEnds.h"

#include "runlog/RunLogLineShape.h"
#include "runlog/RunLogLines.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace
{
constexpr std::size_t kPieceBytes = 1 << 20;
/// The first piece of the log's head that is read.
constexpr std::size_t kHeadBytes = 1 << 12;

/// Reads the bytes [from, from + count) of the log into `out`; false on an error, which it
/// keeps, or a log that ended earlier.
bool ReadBytes(CSystemFile& log, std::uint64_t from, std::size_t count, char* out, std::error_code& error)
{
    if ((error = log.SeekTo(from)))
        return false;
    std::size_t done = 0;
    while (done < count)
    {
        const Transfer read = log.Read(out + done, count - done);
        if (read.error && CutShortBySignal(read.error))
            continue;
        if (read.error)
        {
            error = read.error;
            return false;
        }
        if (read.count == 0)
            return false;
        done += read.count;
    }
    return true;
}

bool ReadBytes(CSystemFile& log, std::uint64_t from, std::size_t count, std::string& out, std::error_code& error)
{
    out.resize(count);
    return ReadBytes(log, from, count, out.data(), error);
}

/// Gives each whole line of `bytes` (each ending in a line feed) to the shapes, in order.
void LinesTo(CRunLogShapes& shapes, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const std::size_t lineEnd = bytes.find('\n');
        if (lineEnd == std::string_view::npos)
            return;
        shapes.Line(bytes.substr(0, lineEnd));
        bytes.remove_prefix(lineEnd + 1);
    }
}

/// True when the line that begins `bytes` and ends in a line feed there is one of this
/// program's.
bool BeginsWithOurLine(std::string_view bytes)
{
    const std::size_t lineEnd = bytes.find('\n');
    if (lineEnd == std::string_view::npos)
        return false;
    CRunLogShapes shapes;
    shapes.Line(bytes.substr(0, lineEnd));
    return shapes.Decided() && shapes.ForeignLine() == 0 && shapes.DamagedAtEnd() == 0;
}
} // namespace

std::size_t ForeignLineOfRunLog(CSystemFile& log, std::uint64_t size, std::error_code& error)
{
    // Forward until the first line with text: the lines before it are NUL bytes or blanks, and
    // the line that decides, however long, is held only up to the longest.
    CRunLogShapes head;
    std::string bytes;
    std::uint64_t headEnd = 0; // the bytes given to the shapes, whole lines
    std::string piece;
    // The first line's first bytes decide nearly always: the pieces begin small and double.
    std::size_t pieceBytes = kHeadBytes;
    while (!head.Decided() && headEnd < size)
    {
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(pieceBytes, size - headEnd - bytes.size()));
        pieceBytes = std::min(2 * pieceBytes, kPieceBytes);
        if (count == 0 || !ReadBytes(log, headEnd + bytes.size(), count, piece, error))
            break;
        bytes += piece;
        const std::size_t lastLineEnd = bytes.rfind('\n');
        if (lastLineEnd != std::string::npos)
        {
            LinesTo(head, std::string_view(bytes).substr(0, lastLineEnd + 1));
            headEnd += lastLineEnd + 1;
            bytes.erase(0, lastLineEnd + 1);
        }
        else if (const RunLogLineShape shape = ShapeOfRunLogLine(bytes);
                 shape == RunLogLineShape::Begun || shape == RunLogLineShape::Whole)
        {
            // A long first line that begins as the lines of this program's do decides by that.
            head.CutLastLine(std::string_view(bytes).substr(0, kCutLineStartBytes));
            break;
        }
        else if (bytes.size() > kLongestRunLogLine)
        {
            head.Line(kTooLongRunLogLine.substr(0, 1));
            break;
        }
    }
    if (!error && !head.Decided() && headEnd + bytes.size() == size)
        head.CutLastLine(std::string_view(bytes).substr(0, std::min(bytes.size(), kCutLineStartBytes)));
    return head.ForeignLine();
}

RunLogLookup LookAtRunLogEnds(CSystemFile& log, std::uint64_t size)
{
    RunLogLookup found;
    found.foreignLine = ForeignLineOfRunLog(log, size, found.error);
    if (found.error || found.foreignLine != 0 || size == 0)
        return found;

    // The tail, backward in pieces until it begins with a line of this program's (or the log's
    // start): the lines after that one are the damage since the last run's line.
    std::string tail;
    std::uint64_t tailStart = size;
    std::size_t ourLine = std::string::npos; // where in the tail the last line of ours begins
    std::vector<std::size_t> feeds;          // the line feeds of the new piece but its last byte
    while (tailStart > 0)
    {
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(kPieceBytes, tailStart));
        // The new piece goes before the bytes read so far, into a string of their size that
        // takes their place: an insert at the front would grow the string to twice that.
        std::string grown(count + tail.size(), '\0');
        if (!ReadBytes(log, tailStart - count, count, grown.data(), found.error))
            return found;
        std::memcpy(grown.data() + count, tail.data(), tail.size());
        tail.swap(grown);
        grown = std::string();
        tailStart -= count;
        // Each line that begins in the new piece, from the last back, may be the one: the line
        // feeds are found forward by memchr, which passes over a long line at once.
        feeds.clear();
        for (const char* at = tail.data(); count > 1;)
        {
            const char* const last = tail.data() + count - 1;
            const void* feed = std::memchr(at, '\n', static_cast<std::size_t>(last - at));
            if (feed == nullptr)
                break;
            feeds.push_back(static_cast<std::size_t>(static_cast<const char*>(feed) - tail.data()));
            at = static_cast<const char*>(feed) + 1;
        }
        for (auto feed = feeds.rbegin(); feed != feeds.rend(); ++feed)
        {
            if (BeginsWithOurLine(std::string_view(tail).substr(*feed + 1)))
            {
                ourLine = *feed + 1;
                break;
            }
        }
        if (ourLine == std::string::npos && tailStart == 0 && BeginsWithOurLine(tail))
            ourLine = 0;
        if (ourLine != std::string::npos || tail.size() > kLongestRunLogLine + kPieceBytes)
            break;
    }
    CRunLogShapes shapes;
    std::string_view lines = tail;
    if (ourLine != std::string::npos)
        lines.remove_prefix(ourLine);
    else if (tailStart > 0)
        lines.remove_prefix(std::min(lines.size(), lines.find('\n') + 1)); // a line begun before the tail
    LinesTo(shapes, lines);
    found.damagedLines = shapes.DamagedAtEnd();
    found.lastLineCut = tail.back() != '\n';
    return found;
}

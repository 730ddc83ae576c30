// The ends of the log, read by offset: the head forward until a line with text, the tail
// backward in pieces until it holds the start of a whole line of this program's. Each read
// holds the lines it looks at, no more than the longest line of the log plus a piece.
#include "runlog/RunLogEnds.h"

#include "runlog/RunLogLineShape.h"
#include "runlog/RunLogLines.h"

#include <algorithm>
#include <cstring>
#include <optional>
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

    // The tail, backward in pieces until a line of this program's begins in one (or the log's
    // start): the lines after that one are the damage since the last run's line. Each piece is
    // looked through for its line feeds by memchr and then let go; a line that may be the one
    // is read alone, into a string of its length, and only what is looked at is held.
    std::string piece;
    std::string tail; // the bytes from the line of ours (or where the look back ended) to the end
    std::uint64_t tailStart = size;
    std::optional<std::uint64_t> ourLine;
    std::optional<std::uint64_t> feedAbove; // the first line feed of the pieces read before
    std::vector<std::uint64_t> feeds;       // those of the piece, where they stand in the log
    bool lastLineCut = false;
    // Whether the line at `start`, which its line feed at `end` ends, is one of ours; its bytes
    // stay in `tail`.
    const auto isOurs = [&](std::uint64_t start, std::uint64_t end) {
        tail.assign(static_cast<std::size_t>(end + 1 - start), '\0');
        if (!ReadBytes(log, start, tail.size(), tail.data(), found.error))
            return false;
        return BeginsWithOurLine(tail);
    };
    while (tailStart > 0 && !ourLine && !found.error)
    {
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(kPieceBytes, tailStart));
        if (!ReadBytes(log, tailStart - count, count, piece, found.error))
            return found;
        tailStart -= count;
        if (tailStart + count == size)
            lastLineCut = piece.back() != '\n';
        feeds.clear();
        for (const char* at = piece.data(); at < piece.data() + count;)
        {
            const void* feed = std::memchr(at, '\n', static_cast<std::size_t>(piece.data() + count - at));
            if (feed == nullptr)
                break;
            feeds.push_back(tailStart + static_cast<std::uint64_t>(static_cast<const char*>(feed) - piece.data()));
            at = static_cast<const char*>(feed) + 1;
        }
        // Each line that begins in the piece (after one of its line feeds but its last byte),
        // from the last back, may be the one.
        std::optional<std::uint64_t> end = feedAbove;
        for (auto feed = feeds.rbegin(); feed != feeds.rend() && !ourLine && !found.error; ++feed)
        {
            if (*feed + 1 < tailStart + count && end && isOurs(*feed + 1, *end))
                ourLine = *feed + 1;
            end = *feed;
        }
        if (!ourLine && !found.error && tailStart == 0 && end && isOurs(0, *end))
            ourLine = 0;
        if (!feeds.empty())
            feedAbove = feeds.front();
        if (size - tailStart > kLongestRunLogLine + kPieceBytes)
            break;
    }
    if (found.error)
        return found;
    piece = std::string();
    CRunLogShapes shapes;
    if (ourLine)
    {
        // The line of ours is in `tail`; what follows it is read too.
        const std::uint64_t rest = *ourLine + tail.size();
        if (rest < size)
        {
            const std::size_t had = tail.size();
            tail.resize(had + static_cast<std::size_t>(size - rest));
            if (!ReadBytes(log, rest, tail.size() - had, tail.data() + had, found.error))
                return found;
        }
        LinesTo(shapes, tail);
    }
    else
    {
        tail.assign(static_cast<std::size_t>(size - tailStart), '\0');
        if (!ReadBytes(log, tailStart, tail.size(), tail.data(), found.error))
            return found;
        std::string_view lines = tail;
        if (tailStart > 0)
            lines.remove_prefix(std::min(lines.size(), lines.find('\n') + 1)); // a line begun before the tail
        LinesTo(shapes, lines);
    }
    found.damagedLines = shapes.DamagedAtEnd();
    found.lastLineCut = lastLineCut;
    return found;
}

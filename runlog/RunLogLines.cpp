#include "runlog/RunLogLines.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr std::size_t kPieceBytes = 1 << 20;

std::string_view WithoutLineEnd(std::string_view line)
{
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}
} // namespace

RunLogLinesEnd ForEachRunLogBlock(CByteSource& log, const std::function<void(std::string_view)>& block,
                                  std::size_t longestLine)
{
    RunLogLinesEnd end;
    std::string piece(kPieceBytes, '\0');
    // The start of a line that the last piece cut, in room that doubles as it needs, up to the
    // longest line, and is kept for the next line.
    std::vector<char> carried;
    bool tooLong = false; // the line being read is longer than the longest: its bytes are not kept
    const auto carry = [&](std::string_view bytes) {
        if (carried.size() + bytes.size() > carried.capacity())
            carried.reserve(std::min(std::max(2 * carried.capacity(), carried.size() + bytes.size()), longestLine + 2));
        carried.insert(carried.end(), bytes.begin(), bytes.end());
    };
    // The room of a line too long goes back to the system.
    const auto letGo = [&] { std::vector<char>().swap(carried); };
    for (;;)
    {
        const SourceRead read = log.Read(piece.data(), piece.size());
        if (read.error)
        {
            end.error = read.error;
            return end;
        }
        if (read.count == 0)
            break;
        std::string_view rest(piece.data(), read.count);
        if (!carried.empty() || tooLong)
        {
            const std::size_t lineEnd = rest.find('\n');
            const std::size_t length = lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1;
            // Its line end, CR LF, is not counted. The bytes of a line too long are let go before
            // they would be kept.
            if (!tooLong && carried.size() + length > longestLine + 2)
            {
                tooLong = true;
                letGo();
            }
            if (!tooLong)
                carry(rest.substr(0, length));
            const std::string_view line(carried.data(), carried.size());
            if (!tooLong && lineEnd != std::string_view::npos && WithoutLineEnd(line).size() > longestLine)
                tooLong = true;
            if (lineEnd == std::string_view::npos)
                continue;
            block(tooLong ? kTooLongRunLogLine : line);
            carried.clear();
            tooLong = false;
            rest.remove_prefix(lineEnd + 1);
        }
        const std::size_t lastLineEnd = rest.rfind('\n');
        if (lastLineEnd != std::string_view::npos)
        {
            block(rest.substr(0, lastLineEnd + 1));
            rest.remove_prefix(lastLineEnd + 1);
        }
        carry(rest);
    }
    end.lastLineCut = !carried.empty() || tooLong;
    end.cutLineStart.assign(carried.data(), std::min(carried.size(), kCutLineStartBytes));
    return end;
}

void ForEachLineOfBlock(std::string_view block, const std::function<void(std::string_view)>& line)
{
    while (!block.empty())
    {
        const std::size_t lineEnd = block.find('\n');
        const std::size_t length = lineEnd == std::string_view::npos ? block.size() : lineEnd + 1;
        const std::string_view text = WithoutLineEnd(block.substr(0, length));
        if (!text.empty())
            line(text);
        block.remove_prefix(length);
    }
}

std::string_view LineAround(std::string_view block, std::size_t at)
{
    const std::size_t before = at == 0 ? std::string_view::npos : block.rfind('\n', at - 1);
    const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
    const std::size_t after = block.find('\n', at);
    const std::size_t stop = after == std::string_view::npos ? block.size() : after + 1;
    return WithoutLineEnd(block.substr(start, stop - start));
}

// The placing line and the end of the log. A run writes its placing line just before the
// rename that puts its new import file in place and its own line just after, both under the
// folder's lock, so a placing line without an ending can only be the log's last complete line:
// the next run reads the log from its end, not through.
#include "runlog/RunLogPlacing.h"

#include "platform/Files.h"
#include "runlog/RunLogEnds.h"
#include "runlog/RunLogKeys.h"
#include "runlog/RunLogLineWriter.h"
#include "runlog/RunLogLines.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

namespace
{
/// How every line of this program's log begins.
constexpr std::string_view kLineStart = kRunLogMember<RunLogKey::kTime, '{'>;
/// The marks of a placing line, and what stands in their place in a run's line. A quote
/// inside a string is escaped, so the marks cannot stand in a value: the first of each is the
/// line's own member.
constexpr std::string_view kPlacingMark = kRunLogMember<RunLogKey::kPlacing, ','>;
constexpr std::string_view kConvertedMark = kRunLogMember<RunLogKey::kConverted, ','>;
/// The first block read back from the log's end; each next one is twice as long.
constexpr std::size_t kBlock = 1 << 16;
/// The longest block read back.
constexpr std::size_t kPieceBytes = 1 << 20;

/// The last line feed of `text` before `before`; npos for none. Forward by memchr, which
/// passes over a long line at once, where a look back byte by byte would not.
std::size_t LastFeedBefore(std::string_view text, std::size_t before)
{
    const char* const start = text.data();
    const char* at = start;
    const char* const end = start + std::min(before, text.size());
    std::size_t last = std::string_view::npos;
    while (at < end)
    {
        const void* feed = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        if (feed == nullptr)
            break;
        last = static_cast<std::size_t>(static_cast<const char*>(feed) - start);
        at = static_cast<const char*>(feed) + 1;
    }
    return last;
}

/// Where `mark` first stands in `line`; npos for nowhere. The marks begin with a comma, which
/// a line has every few bytes: a search that skips by the mark's length is many times faster.
std::size_t FindMark(std::string_view line, std::string_view mark, std::size_t from = 0)
{
    if (from > line.size())
        return std::string_view::npos;
    const auto found = std::search(line.begin() + static_cast<std::ptrdiff_t>(from), line.end(),
                                   std::boyer_moore_horspool_searcher(mark.begin(), mark.end()));
    return found == line.end() ? std::string_view::npos : static_cast<std::size_t>(found - line.begin());
}

std::string_view StringOf(const rapidjson::Value& value)
{
    return value.IsString() ? std::string_view(value.GetString(), value.GetStringLength()) : std::string_view();
}

bool ParseObject(std::string_view line, rapidjson::Document& document)
{
    document.Parse(line.data(), line.size());
    return !document.HasParseError() && document.IsObject();
}
} // namespace

RunLogKeeping KeepingOfLine(std::string_view line)
{
    using namespace RunLogKey;
    RunLogKeeping keeping;
    rapidjson::Document document;
    if (!ParseObject(line, document))
        return keeping;
    const rapidjson::Document& read = document;
    const auto member = [&](std::string_view key) -> const rapidjson::Value* {
        rapidjson::Value::ConstMemberIterator found = read.FindMember(rapidjson::StringRef(key.data(), key.size()));
        return found == read.MemberEnd() ? nullptr : &found->value;
    };
    if (const rapidjson::Value* kept = member(kKept); kept != nullptr && kept->IsArray())
    {
        for (const rapidjson::Value& move : kept->GetArray())
        {
            if (!move.IsObject())
                continue;
            rapidjson::Value::ConstMemberIterator from =
                move.FindMember(rapidjson::StringRef(kFrom.data(), kFrom.size()));
            rapidjson::Value::ConstMemberIterator to = move.FindMember(rapidjson::StringRef(kTo.data(), kTo.size()));
            if (from != move.MemberEnd() && to != move.MemberEnd() && from->value.IsString() && to->value.IsString())
                keeping.kept.push_back({std::string(StringOf(from->value)), std::string(StringOf(to->value))});
        }
    }
    if (const rapidjson::Value* removed = member(kRemoved); removed != nullptr && removed->IsArray())
    {
        for (const rapidjson::Value& name : removed->GetArray())
        {
            if (name.IsString())
                keeping.removed.emplace_back(StringOf(name));
        }
    }
    if (const rapidjson::Value* restored = member(kRestored); restored != nullptr)
        keeping.restored = StringOf(*restored);
    return keeping;
}

bool IsPlacingLine(std::string_view line)
{
    if (line.substr(0, kLineStart.size()) != kLineStart || FindMark(line, kPlacingMark) == std::string_view::npos)
        return false;
    rapidjson::Document document;
    if (!ParseObject(line, document))
        return false;
    using namespace RunLogKey;
    const rapidjson::Document& read = document;
    rapidjson::Value::ConstMemberIterator placing =
        read.FindMember(rapidjson::StringRef(kPlacing.data(), kPlacing.size()));
    rapidjson::Value::ConstMemberIterator converted =
        read.FindMember(rapidjson::StringRef(kConverted.data(), kConverted.size()));
    return placing != read.MemberEnd() && placing->value.IsObject() && converted != read.MemberEnd() &&
           converted->value.IsArray();
}

std::optional<RunLogEntry> RunOfPlacingLine(std::string_view line)
{
    if (!IsPlacingLine(line))
        return std::nullopt;
    const std::size_t placing = FindMark(line, kPlacingMark);
    const std::size_t converted = FindMark(line, kConvertedMark, placing);
    if (converted == std::string_view::npos)
        return std::nullopt;
    std::string run(line.substr(0, placing));
    run += kRunLogMember<RunLogKey::kOutcome, ','>;
    run += '"';
    run += kRunLogOutcomeConverted;
    run += '"';
    run += kRunLogMember<RunLogKey::kImportFile, ','>;
    run += line.substr(placing + kPlacingMark.size(), converted - placing - kPlacingMark.size());
    run += kRunLogMember<RunLogKey::kReports, ','>;
    run += line.substr(converted + kConvertedMark.size());
    return ParseRunLogLine(run);
}

RunLogTail ReadRunLogTail(const std::string& path, bool lastLine)
{
    RunLogTail tail;
    const FileFacts named = FactsOfPath(path);
    if (named.error || named.kind != FileKind::Regular)
    {
        tail.absent = NothingAtPath(named.error);
        if (!tail.absent)
            tail.error = named.error;
        return tail;
    }
    CSystemFile file;
    if ((tail.error = file.OpenForReading(path)))
        return tail;
    const FileFacts facts = file.Facts();
    if (facts.error || facts.kind != FileKind::Regular)
    {
        tail.error = facts.error;
        return tail;
    }
    const auto readAt = [&](std::uint64_t offset, char* buffer, std::size_t size) -> std::error_code {
        if (const std::error_code error = file.SeekTo(offset))
            return error;
        std::size_t done = 0;
        while (done < size)
        {
            const Transfer read = file.Read(buffer + done, size - done);
            if (read.error && CutShortBySignal(read.error))
                continue;
            if (read.error)
                return read.error;
            if (read.count == 0)
                return std::make_error_code(std::errc::io_error); // shorter than it was a moment ago
            done += read.count;
        }
        return {};
    };

    const std::uint64_t size = facts.size;
    // Whose the log is, its first line with text tells, as every reader of it takes it.
    tail.ours = ForeignLineOfRunLog(file, size, tail.error) == 0;
    if (tail.error)
        tail.ours = false;
    if (!tail.ours || tail.error || size == 0)
        return tail;
    if (!lastLine)
    {
        char last = '\n';
        tail.error = readAt(size - 1, &last, 1);
        tail.cut = last != '\n';
        return tail;
    }

    // Read back from the end in blocks until the line feed before the last complete line (or
    // the file's start), the blocks doubling up to a piece and each looked through by memchr;
    // then the line alone is read, into a string of its length. One longer than the longest a
    // reader holds is left alone.
    std::string block;
    std::optional<std::uint64_t> lastFeed; // where the last line feed stands
    std::optional<std::uint64_t> lineStart;
    std::uint64_t at = size;
    std::size_t want = kBlock;
    bool cut = false;
    while (!lineStart && at > 0 && size - at <= kLongestRunLogLine)
    {
        const auto count = static_cast<std::size_t>(
            std::min<std::uint64_t>(at, std::min<std::uint64_t>(want, kLongestRunLogLine + 1 - (size - at))));
        want = std::min(2 * want, kPieceBytes);
        at -= count;
        block.resize(count);
        if ((tail.error = readAt(at, block.data(), count)))
            return tail;
        if (at + count == size)
            cut = block.back() != '\n';
        std::size_t lookBefore = count;
        if (!lastFeed)
        {
            const std::size_t feed = LastFeedBefore(block, count);
            if (feed == std::string::npos)
                continue;
            lastFeed = at + feed;
            lookBefore = feed;
        }
        if (const std::size_t before = LastFeedBefore(block, lookBefore); before != std::string::npos)
            lineStart = at + before + 1;
        else if (at == 0)
            lineStart = 0;
    }
    if (lastFeed && lineStart && *lastFeed - *lineStart <= kLongestRunLogLine)
    {
        block = std::string();
        tail.lastLine.assign(static_cast<std::size_t>(*lastFeed - *lineStart), '\0');
        if ((tail.error = readAt(*lineStart, tail.lastLine.data(), tail.lastLine.size())))
        {
            tail.lastLine.clear();
            return tail;
        }
    }
    tail.cut = cut;
    return tail;
}

void WriteRunLine(CRunLogLineWriter& line, const RunLogEntry& run, const RunLogKeeping& keeping)
{
    line.Begin(run, keeping.Empty() ? nullptr : &keeping);
    line.Reports(run);
}

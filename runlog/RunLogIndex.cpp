// The digest index: pieces (segments), one after another in one file, each covering the lines
// of the log from one offset to another with the digests those lines converted. A segment is
//   entries       count x (key, line offset, check), 8 bytes each, sorted by key then offset
//   fingerprints  count x 2 bytes: the 16 bits of each key after its bucket's bits
//   buckets       (2^bits + 1) x 4 bytes: where each bucket's entries begin, and the count
//   trailer       kTrailerWords x 8 bytes
// all little-endian. A lookup reads the trailers from the file's end back, each naming the log's
// identity and a digest of the log's bytes before where the segment ends, then each segment's
// fingerprints and buckets whole (2 bytes a digest, under a digest of their own), and only the
// few entries whose fingerprints match a wanted key. Every entry carries a check of its own, and
// every line an entry names is read from the log before it counts: the index only says where to
// look. Once kRunLogIndexMostSegments small segments stand at the file's end (the new one among
// them), they are merged into one: written aside first, then put in their place, the file cut
// back to where the first of them began. The segments before are never rewritten.
#include "runlog/RunLogIndex.h"

#include "runlog/RunLogKeys.h"
#include "runlog/RunLogLineReader.h"
#include "runlog/RunLogLines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <utility>

namespace
{
constexpr std::uint64_t kMagic = 0x3158444951325452u; // "RTR2QIDX1" in part, little-endian
constexpr std::size_t kTrailerWords = 13;
constexpr std::size_t kTrailerBytes = kTrailerWords * 8;
constexpr std::size_t kEntryBytes = 24;
/// The log's bytes before a segment's end that its trailer holds a digest of.
constexpr std::uint64_t kNearBytes = 4096;
constexpr std::size_t kPieceBytes = 1 << 20;
/// The most bits of a key that choose its bucket: about 16 entries a bucket below
/// that (fewer to compare a wanted key with in each of the pieces).
constexpr unsigned kMostBucketBits = 20;

using Entry = RunLogIndexEntry;

std::uint64_t CheckOf(const Entry& entry)
{
    std::uint64_t mixed = (entry.key ^ std::rotl(entry.offset, 29)) * 0x9E3779B97F4A7C15u;
    mixed ^= mixed >> 31;
    return mixed * 0xC2B2AE3D27D4EB4Fu ^ 0x52756E4C6F67u;
}

void PutWord(char* at, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        at[i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

std::uint64_t WordAt(const char* at, std::size_t bytes = 8)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        value |= std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
    return value;
}

unsigned BucketBitsFor(std::uint64_t count)
{
    return std::min<unsigned>(kMostBucketBits, static_cast<unsigned>(std::bit_width(count / 16)));
}

std::uint64_t BucketOf(std::uint64_t key, unsigned bits)
{
    return bits == 0 ? 0 : key >> (64 - bits);
}

std::uint16_t FingerprintOf(std::uint64_t key, unsigned bits)
{
    return static_cast<std::uint16_t>(key >> (48 - bits) & 0xFFFF);
}

ContentHash DigestOf(std::string_view bytes)
{
    CContentHasher hasher;
    hasher.Add(bytes.data(), bytes.size());
    return hasher.Digest();
}

/// Reads exactly `count` bytes at `from`; false on an error or a file that ends earlier.
bool ReadAt(CSystemFile& file, std::uint64_t from, char* out, std::size_t count)
{
    if (file.SeekTo(from))
        return false;
    std::size_t done = 0;
    while (done < count)
    {
        const Transfer read = file.Read(out + done, count - done);
        if (read.error && CutShortBySignal(read.error))
            continue;
        if (read.error || read.count == 0)
            return false;
        done += read.count;
    }
    return true;
}

bool WriteAll(CSystemFile& file, std::string_view bytes)
{
    return !WriteWhole(file, bytes.data(), bytes.size());
}

/// A segment as its trailer gives it.
struct Segment
{
    std::uint64_t start = 0; ///< where in the index file it begins
    std::uint64_t from = 0;  ///< the log's offsets it covers, [from, to)
    std::uint64_t to = 0;
    std::uint64_t count = 0;
    unsigned bits = 0;
    ContentHash summary; ///< of its fingerprints and buckets

    std::uint64_t Buckets() const { return (std::uint64_t{1} << bits) + 1; }
    std::uint64_t FingerprintsAt() const { return start + count * kEntryBytes; }
    std::uint64_t BucketsAt() const { return FingerprintsAt() + count * 2; }
    std::uint64_t Bytes() const { return count * (kEntryBytes + 2) + Buckets() * 4 + kTrailerBytes; }
};

/// The digest of the log's bytes before `to`, which a segment ending there holds; none when they
/// cannot be read or `to` is not where a line begins.
std::optional<ContentHash> NearDigest(CSystemFile& log, std::uint64_t to)
{
    const std::uint64_t from = to - std::min(to, kNearBytes);
    std::string bytes(static_cast<std::size_t>(to - from), '\0');
    if (!ReadAt(log, from, bytes.data(), bytes.size()) || (!bytes.empty() && bytes.back() != '\n'))
        return std::nullopt;
    return DigestOf(bytes);
}

std::string TrailerOf(const Segment& segment, const FileIdentity& identity, const ContentHash& near)
{
    std::string trailer(kTrailerBytes, '\0');
    const std::array<std::uint64_t, kTrailerWords - 1> words = {
        kMagic,   identity.volume, identity.index, segment.from,    segment.to,           near.high,
        near.low, segment.count,   segment.bits,   segment.Bytes(), segment.summary.high, segment.summary.low};
    for (std::size_t i = 0; i < words.size(); ++i)
        PutWord(trailer.data() + 8 * i, words[i]);
    PutWord(trailer.data() + 8 * words.size(), DigestOf(std::string_view(trailer).substr(0, 8 * words.size())).high);
    return trailer;
}

/// The segments of the index at `path` for the open log of `facts`, oldest first, covering the
/// log from its start without a gap; none when the index is missing or any of it is in doubt.
std::optional<std::vector<Segment>> SegmentsOf(CSystemFile& index, CSystemFile& log, const FileFacts& facts)
{
    const FileFacts indexFacts = index.Facts();
    if (indexFacts.error || indexFacts.kind != FileKind::Regular)
        return std::nullopt;
    std::vector<Segment> segments;
    std::uint64_t end = indexFacts.size;
    std::uint64_t expectedTo = 0; // 0: the last segment, which may end anywhere in the log
    while (end > 0)
    {
        if (end < kTrailerBytes)
            return std::nullopt;
        std::array<char, kTrailerBytes> trailer{};
        if (!ReadAt(index, end - kTrailerBytes, trailer.data(), trailer.size()))
            return std::nullopt;
        const std::string_view text(trailer.data(), trailer.size());
        if (WordAt(trailer.data()) != kMagic ||
            WordAt(trailer.data() + 8 * (kTrailerWords - 1)) != DigestOf(text.substr(0, 8 * (kTrailerWords - 1))).high)
            return std::nullopt;
        Segment segment;
        const FileIdentity identity{WordAt(trailer.data() + 8), WordAt(trailer.data() + 16)};
        segment.from = WordAt(trailer.data() + 24);
        segment.to = WordAt(trailer.data() + 32);
        const ContentHash near{WordAt(trailer.data() + 40), WordAt(trailer.data() + 48)};
        segment.count = WordAt(trailer.data() + 56);
        const std::uint64_t bits = WordAt(trailer.data() + 64);
        const std::uint64_t bytes = WordAt(trailer.data() + 72);
        segment.summary = {WordAt(trailer.data() + 80), WordAt(trailer.data() + 88)};
        if (identity != facts.identity || bits > kMostBucketBits || segment.from > segment.to ||
            segment.to > facts.size || segment.count > 0xFFFFFFFFu || (expectedTo != 0 && segment.to != expectedTo))
            return std::nullopt;
        segment.bits = static_cast<unsigned>(bits);
        if (bytes != segment.Bytes() || bytes > end)
            return std::nullopt;
        segment.start = end - bytes;
        // The log's bytes before the segment's end, as they were when it was written.
        if (NearDigest(log, segment.to) != near)
            return std::nullopt;
        segments.push_back(segment);
        end = segment.start;
        expectedTo = segment.from;
        if (segment.from == 0)
            break;
    }
    if (end != 0 || segments.empty() || segments.back().from != 0)
        return std::nullopt;
    std::reverse(segments.begin(), segments.end());
    return segments;
}

/// A segment's bucket table, read forward in pieces as the buckets of the wanted keys come (in
/// their order), so that a table of a million buckets is not held whole. What was read is
/// hashed on its own; Summarize then reads the table again into the segment's summary, and the
/// two must be the same bytes.
class CBucketTable
{
public:
    CBucketTable(CSystemFile& index, const Segment& segment) : m_index(index), m_segment(segment) {}

    /// Where the entries of `bucket` begin; none on a failure. The buckets asked for never go
    /// back, but to the two asked for last.
    std::optional<std::uint64_t> Start(std::uint64_t bucket)
    {
        // A key in the bucket of the one before asks for the bucket and the next again.
        for (const auto& asked : m_asked)
        {
            if (asked && asked->first == bucket)
                return asked->second;
        }
        if (bucket < m_nFirst || bucket >= m_segment.Buckets())
            return std::nullopt;
        while (bucket >= m_nFirst + m_nCount)
        {
            if (!Advance())
                return std::nullopt;
        }
        const std::uint64_t start = WordAt(m_piece.data() + 4 * (bucket - m_nFirst), 4);
        m_asked[m_nAsked++ % m_asked.size()] = std::pair{bucket, start};
        return start;
    }

    /// Reads the rest of the table and gives it, whole, to `summary`; false on a failure, a
    /// table whose last bucket does not end at the segment's count, or bytes other than those
    /// Start read.
    bool Summarize(CContentHasher& summary)
    {
        while (m_nFirst + m_nCount < m_segment.Buckets())
        {
            if (!Advance())
                return false;
        }
        if (WordAt(m_piece.data() + 4 * (m_nCount - 1), 4) != m_segment.count)
            return false;
        CContentHasher again;
        for (std::uint64_t first = 0; first < m_segment.Buckets(); first += kBucketsAPiece)
        {
            const auto count = static_cast<std::size_t>(std::min(kBucketsAPiece, m_segment.Buckets() - first));
            m_piece.resize(count * 4);
            if (!ReadAt(m_index, m_segment.BucketsAt() + first * 4, m_piece.data(), m_piece.size()))
                return false;
            summary.Add(m_piece.data(), m_piece.size());
            again.Add(m_piece.data(), m_piece.size());
        }
        return again.Digest() == m_read.Digest();
    }

private:
    static constexpr std::uint64_t kBucketsAPiece = std::uint64_t{1} << 14;

    bool Advance()
    {
        m_nFirst += m_nCount;
        m_nCount = std::min(kBucketsAPiece, m_segment.Buckets() - m_nFirst);
        if (m_nCount == 0)
            return false;
        m_piece.resize(static_cast<std::size_t>(m_nCount * 4));
        if (!ReadAt(m_index, m_segment.BucketsAt() + m_nFirst * 4, m_piece.data(), m_piece.size()))
            return false;
        m_read.Add(m_piece.data(), m_piece.size());
        return true;
    }

    CSystemFile& m_index;
    const Segment& m_segment;
    std::string m_piece;
    std::uint64_t m_nFirst = 0; ///< the first bucket of the piece
    std::uint64_t m_nCount = 0; ///< the buckets in the piece
    CContentHasher m_read;
    std::array<std::optional<std::pair<std::uint64_t, std::uint64_t>>, 2> m_asked; ///< the last two asked for
    std::size_t m_nAsked = 0;
};

/// The entries of a segment whose keys are wanted, found by its fingerprints; false when the
/// segment is in doubt.
bool CandidatesIn(CSystemFile& index, const Segment& segment, const std::vector<ContentHash>& wanted,
                  std::vector<Entry>& found)
{
    CBucketTable buckets(index, segment);
    // The fingerprints are read forward in pieces, every one of them once and hashed, and the
    // piece keeps those from the bucket looked at on, since the next wanted key may share it.
    CContentHasher hasher;
    std::string piece;
    std::uint64_t pieceStart = 0; // the fingerprint the piece begins with
    std::uint64_t read = 0;       // the fingerprints read so far, the piece's end
    std::vector<std::uint64_t> matches;
    const auto readTo = [&](std::uint64_t keepFrom, std::uint64_t end) {
        if (end <= read)
            return true;
        const std::uint64_t keep = std::max(keepFrom, pieceStart);
        piece.erase(0, static_cast<std::size_t>(std::min<std::uint64_t>(keep - pieceStart, read - pieceStart) * 2));
        pieceStart = std::min(keep, read);
        const std::uint64_t count =
            std::min<std::uint64_t>(std::max<std::uint64_t>(end - read, kPieceBytes / 2), segment.count - read);
        const std::size_t old = piece.size();
        piece.resize(old + static_cast<std::size_t>(count * 2));
        if (!ReadAt(index, segment.FingerprintsAt() + read * 2, piece.data() + old, piece.size() - old))
            return false;
        hasher.Add(piece.data() + old, piece.size() - old);
        read += count;
        return true;
    };
    for (const ContentHash& hash : wanted)
    {
        const std::uint64_t bucket = BucketOf(hash.high, segment.bits);
        const std::optional<std::uint64_t> begins = buckets.Start(bucket);
        const std::optional<std::uint64_t> ends = begins ? buckets.Start(bucket + 1) : std::nullopt;
        if (!ends)
            return false;
        const std::uint64_t begin = *begins;
        const std::uint64_t end = *ends;
        if (begin > end || end > segment.count || begin < pieceStart)
            return false;
        if (!readTo(begin, end))
            return false;
        const std::uint16_t print = FingerprintOf(hash.high, segment.bits);
        for (std::uint64_t at = begin; at < end; ++at)
        {
            if (WordAt(piece.data() + 2 * (at - pieceStart), 2) == print)
                matches.push_back(at);
        }
    }
    while (read < segment.count)
    {
        if (!readTo(read, segment.count))
            return false;
    }
    if (!buckets.Summarize(hasher) || hasher.Digest() != segment.summary)
        return false;
    std::sort(matches.begin(), matches.end());
    matches.erase(std::unique(matches.begin(), matches.end()), matches.end());
    std::array<char, kEntryBytes> bytes{};
    for (const std::uint64_t at : matches)
    {
        if (!ReadAt(index, segment.start + at * kEntryBytes, bytes.data(), bytes.size()))
            return false;
        const Entry entry{WordAt(bytes.data()), WordAt(bytes.data() + 8)};
        if (WordAt(bytes.data() + 16) != CheckOf(entry) || entry.offset < segment.from || entry.offset >= segment.to)
            return false;
        found.push_back(entry);
    }
    return true;
}

/// A source of the log's bytes from an offset on.
class CLogFrom final : public CByteSource
{
public:
    explicit CLogFrom(CSystemFile& log) : m_log(log) {}

    SourceRead Read(char* buffer, std::size_t capacity) override
    {
        for (;;)
        {
            const Transfer read = m_log.Read(buffer, capacity);
            if (read.error && CutShortBySignal(read.error))
                continue;
            return {read.count, read.error};
        }
    }

private:
    CSystemFile& m_log;
};

/// Reads the line of the log that begins at `offset` (after a line feed), without its line
/// end; none when it does not begin a line, has no line end or is longer than the longest.
std::optional<std::string> LineAt(CSystemFile& log, std::uint64_t offset, std::uint64_t size)
{
    if (offset > 0)
    {
        char before = 0;
        if (!ReadAt(log, offset - 1, &before, 1) || before != '\n')
            return std::nullopt;
    }
    std::string line;
    std::uint64_t at = offset;
    while (at < size && line.size() <= kLongestRunLogLine + 1)
    {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(kPieceBytes / 4, size - at));
        const std::size_t old = line.size();
        line.resize(old + count);
        if (!ReadAt(log, at, line.data() + old, count))
            return std::nullopt;
        const std::size_t end = line.find('\n', old);
        if (end != std::string::npos)
        {
            line.resize(end);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.size() > kLongestRunLogLine)
                return std::nullopt;
            return line;
        }
        at += count;
    }
    return std::nullopt;
}

/// What a line that converted reports gives each of them.
EarlierConversion ConversionOf(const RunLogEntry& run, std::string path)
{
    return EarlierConversion{std::move(path), run.time, run.user, run.host, run.importFile};
}

/// Opens the index and reads its pieces, each checked against the log; none when it cannot be
/// opened or is not to be trusted.
std::optional<std::vector<Segment>> OpenSegments(CSystemFile& index, const std::string& indexPath, CSystemFile& log,
                                                 const FileFacts& facts)
{
    if (index.OpenForReading(indexPath))
        return std::nullopt;
    return SegmentsOf(index, log, facts);
}

} // namespace

std::string RunLogIndexPathOf(const std::string& logPath)
{
    const std::size_t slash = logPath.find_last_of("/\\");
    return logPath.substr(0, slash == std::string::npos ? 0 : slash + 1) + std::string(kRunLogIndexFileName);
}

std::optional<RunLogLookup> LookUpThroughRunLogIndex(CSystemFile& log, const FileFacts& facts,
                                                     const std::string& indexPath, std::vector<ContentHash> wanted,
                                                     const RunLogTailEntries* tail)
{
    // The buckets are looked at in the keys' order, each once.
    std::sort(wanted.begin(), wanted.end());
    CSystemFile index;
    const std::optional<std::vector<Segment>> segments = OpenSegments(index, indexPath, log, facts);
    if (!segments)
        return std::nullopt;
    std::vector<Entry> candidates;
    for (const Segment& segment : *segments)
    {
        if (!CandidatesIn(index, segment, wanted, candidates))
            return std::nullopt;
    }

    // The lines past the index that were read already in this run, from this very log as it is:
    // their digests stand beside the index's, later in the log than all of them.
    std::uint64_t covered = segments->back().to;
    if (tail != nullptr && tail->identity == facts.identity && tail->logSize == facts.size && tail->from == covered &&
        tail->to <= facts.size)
    {
        for (const ContentHash& hash : wanted)
        {
            const auto [first, last] = std::equal_range(tail->entries.begin(), tail->entries.end(), Entry{hash.high, 0},
                                                        [](const Entry& a, const Entry& b) { return a.key < b.key; });
            candidates.insert(candidates.end(), first, last);
        }
        covered = tail->to;
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

    // The log past the index (and past the lines read already), as a whole log's lines are
    // looked through.
    if (log.SeekTo(covered))
        return std::nullopt;
    CLogFrom rest(log);
    RunLogLookup found = LookUpEarlierConversions(rest, wanted, false);
    if (found.error)
        return std::nullopt;

    // Of the rest, the latest line the index names for each digest, read to confirm it.
    std::map<std::uint64_t, std::vector<ContentHash>, std::greater<>> byLine;
    for (const ContentHash& hash : wanted)
    {
        if (found.earlier.count(hash) != 0)
            continue;
        const auto [first, last] = std::equal_range(candidates.begin(), candidates.end(), Entry{hash.high, 0},
                                                    [](const Entry& a, const Entry& b) { return a.key < b.key; });
        std::uint64_t latest = 0;
        bool any = false;
        for (auto at = first; at != last; ++at)
        {
            latest = any ? std::max(latest, at->offset) : at->offset;
            any = true;
        }
        if (any)
            byLine[latest].push_back(hash);
    }
    RunLogEntry run;
    for (const auto& entry : byLine)
    {
        // Named, not bound: a lambda below reads them.
        const std::uint64_t offset = entry.first;
        const auto& hashes = entry.second;
        const std::optional<std::string> line = LineAt(log, offset, facts.size);
        if (!line)
            return std::nullopt;
        std::map<ContentHash, std::string> paths;
        const bool ours = ReadRunLogLine(*line, run, [&](RunLogReport& report) {
            if (report.hash && report.records > 0 && std::binary_search(hashes.begin(), hashes.end(), *report.hash))
                paths[*report.hash] = std::move(report.path);
        });
        // A line the index names for a digest that does not convert it: the log is not what the
        // index was made of.
        if (!ours || run.outcome != kRunLogOutcomeConverted || paths.size() != hashes.size())
            return std::nullopt;
        for (auto& [hash, path] : paths)
            found.earlier[hash] = ConversionOf(run, std::move(path));
    }
    return found;
}

namespace
{
/// Entries in order, given twice: once for the entries, once for their fingerprints.
class CEntryStream
{
public:
    virtual ~CEntryStream() = default;
    virtual void Restart() = 0;
    /// The next entry; false at the end or on a failure (see Failed).
    virtual bool Next(Entry& entry) = 0;
    virtual bool Failed() const { return false; }
};

class CMemoryEntries final : public CEntryStream
{
public:
    explicit CMemoryEntries(const std::vector<Entry>& entries) : m_entries(entries) {}
    void Restart() override { m_nAt = 0; }
    bool Next(Entry& entry) override
    {
        if (m_nAt == m_entries.size())
            return false;
        entry = m_entries[m_nAt++];
        return true;
    }

private:
    const std::vector<Entry>& m_entries;
    std::size_t m_nAt = 0;
};

/// The entries of one segment of the index, read forward in pieces and checked.
class CSegmentEntries final : public CEntryStream
{
public:
    CSegmentEntries(CSystemFile& index, const Segment& segment) : m_index(index), m_segment(segment) {}
    void Restart() override
    {
        m_nNext = 0;
        m_piece.clear();
        m_nInPiece = 0;
    }
    bool Next(Entry& entry) override
    {
        if (m_bFailed || m_nNext == m_segment.count)
            return false;
        if (m_nInPiece * kEntryBytes == m_piece.size())
        {
            const std::uint64_t count =
                std::min<std::uint64_t>(kPieceBytes / 16 / kEntryBytes, m_segment.count - m_nNext);
            m_piece.resize(static_cast<std::size_t>(count * kEntryBytes));
            m_nInPiece = 0;
            if (!ReadAt(m_index, m_segment.start + m_nNext * kEntryBytes, m_piece.data(), m_piece.size()))
                return Fail();
        }
        const char* bytes = m_piece.data() + m_nInPiece * kEntryBytes;
        entry = {WordAt(bytes), WordAt(bytes + 8)};
        if (WordAt(bytes + 16) != CheckOf(entry))
            return Fail();
        ++m_nInPiece;
        ++m_nNext;
        return true;
    }
    bool Failed() const override { return m_bFailed; }

private:
    bool Fail()
    {
        m_bFailed = true;
        return false;
    }

    CSystemFile& m_index;
    Segment m_segment;
    std::string m_piece;
    std::size_t m_nInPiece = 0;
    std::uint64_t m_nNext = 0;
    bool m_bFailed = false;
};

/// Sorted streams merged into one, the least head first (on a heap: a merge of a dozen pieces
/// compares few heads an entry).
class CMergedEntries final : public CEntryStream
{
public:
    explicit CMergedEntries(std::vector<std::unique_ptr<CEntryStream>> streams) : m_streams(std::move(streams)) {}
    void Restart() override
    {
        m_heads.clear();
        for (std::size_t i = 0; i < m_streams.size(); ++i)
        {
            m_streams[i]->Restart();
            Entry entry;
            if (m_streams[i]->Next(entry))
                m_heads.push_back({entry, i});
        }
        std::make_heap(m_heads.begin(), m_heads.end(), Later);
    }
    bool Next(Entry& entry) override
    {
        if (m_heads.empty())
            return false;
        std::pop_heap(m_heads.begin(), m_heads.end(), Later);
        Head& head = m_heads.back();
        entry = head.entry;
        if (m_streams[head.stream]->Next(head.entry))
            std::push_heap(m_heads.begin(), m_heads.end(), Later);
        else
            m_heads.pop_back();
        return true;
    }
    bool Failed() const override
    {
        return std::any_of(m_streams.begin(), m_streams.end(), [](const auto& stream) { return stream->Failed(); });
    }

private:
    struct Head
    {
        Entry entry;
        std::size_t stream = 0;
    };
    static bool Later(const Head& a, const Head& b) { return b.entry < a.entry; }

    std::vector<std::unique_ptr<CEntryStream>> m_streams;
    std::vector<Head> m_heads;
};

/// Writes in pieces of a MiB.
class CPieceWriter
{
public:
    explicit CPieceWriter(CSystemFile& file) : m_file(file) {}
    void Put(std::string_view bytes)
    {
        m_buffer += bytes;
        if (m_buffer.size() >= kPieceBytes)
            Flush();
    }
    bool Flush()
    {
        if (!m_bFailed && !m_buffer.empty())
            m_bFailed = !WriteAll(m_file, m_buffer);
        m_buffer.clear();
        return !m_bFailed;
    }

private:
    CSystemFile& m_file;
    std::string m_buffer;
    bool m_bFailed = false;
};

/// The bucket table of `buckets` (counts, each after its bucket's place) and the trailer.
std::string TableAndTrailer(const std::vector<std::uint32_t>& buckets, Segment& segment, CContentHasher& hasher,
                            const FileIdentity& identity, const ContentHash& near)
{
    std::string table(buckets.size() * 4, '\0');
    std::array<char, 8> bytes{};
    std::uint64_t start = 0;
    for (std::size_t i = 0; i < buckets.size(); ++i)
    {
        start += buckets[i];
        PutWord(bytes.data(), start);
        std::copy_n(bytes.data(), 4, table.data() + 4 * i);
    }
    hasher.Add(table.data(), table.size());
    segment.summary = hasher.Digest();
    return table + TrailerOf(segment, identity, near);
}

/// Writes a segment of `count` entries covering [from, to) of the log; false on a failure. Onto
/// the end of `out` (one open for appending), reading the entries twice: once for themselves,
/// once for their fingerprints.
bool WriteSegment(CSystemFile& out, CEntryStream& entries, Segment segment, const FileIdentity& identity,
                  const ContentHash& near)
{
    segment.bits = BucketBitsFor(segment.count);
    std::vector<std::uint32_t> buckets(static_cast<std::size_t>(segment.Buckets()), 0);
    CPieceWriter writer(out);
    std::array<char, kEntryBytes> bytes{};
    Entry entry;
    std::uint64_t written = 0;
    entries.Restart();
    while (entries.Next(entry))
    {
        PutWord(bytes.data(), entry.key);
        PutWord(bytes.data() + 8, entry.offset);
        PutWord(bytes.data() + 16, CheckOf(entry));
        writer.Put(std::string_view(bytes.data(), bytes.size()));
        ++buckets[static_cast<std::size_t>(BucketOf(entry.key, segment.bits)) + 1];
        ++written;
    }
    if (entries.Failed() || written != segment.count)
        return false;
    CContentHasher hasher;
    std::string prints;
    entries.Restart();
    while (entries.Next(entry))
    {
        const std::uint16_t print = FingerprintOf(entry.key, segment.bits);
        prints += static_cast<char>(print & 0xFF);
        prints += static_cast<char>(print >> 8);
        if (prints.size() >= kPieceBytes)
        {
            hasher.Add(prints.data(), prints.size());
            writer.Put(prints);
            prints.clear();
        }
    }
    hasher.Add(prints.data(), prints.size());
    writer.Put(prints);
    if (entries.Failed())
        return false;
    writer.Put(TableAndTrailer(buckets, segment, hasher, identity, near));
    return writer.Flush();
}

/// The same into `out`, a new file of its own (empty, not appending), in one reading of the
/// entries: their fingerprints are written in pieces at their place after them.
bool WriteSegmentOnce(CSystemFile& out, CEntryStream& entries, Segment segment, const FileIdentity& identity,
                      const ContentHash& near)
{
    segment.bits = BucketBitsFor(segment.count);
    std::vector<std::uint32_t> buckets(static_cast<std::size_t>(segment.Buckets()), 0);
    std::string entryBytes;
    std::string prints;
    std::uint64_t entriesAt = 0;
    std::uint64_t printsAt = segment.count * kEntryBytes;
    CContentHasher hasher;
    const auto put = [&](std::string& bytes, std::uint64_t& at) {
        const bool done = !out.SeekTo(at) && WriteAll(out, bytes);
        at += bytes.size();
        bytes.clear();
        return done;
    };
    std::array<char, kEntryBytes> bytes{};
    Entry entry;
    std::uint64_t written = 0;
    entries.Restart();
    while (entries.Next(entry))
    {
        if (++written > segment.count)
            return false;
        PutWord(bytes.data(), entry.key);
        PutWord(bytes.data() + 8, entry.offset);
        PutWord(bytes.data() + 16, CheckOf(entry));
        entryBytes.append(bytes.data(), bytes.size());
        const std::uint16_t print = FingerprintOf(entry.key, segment.bits);
        prints += static_cast<char>(print & 0xFF);
        prints += static_cast<char>(print >> 8);
        ++buckets[static_cast<std::size_t>(BucketOf(entry.key, segment.bits)) + 1];
        if (entryBytes.size() >= kPieceBytes && !put(entryBytes, entriesAt))
            return false;
        if (prints.size() >= kPieceBytes)
        {
            hasher.Add(prints.data(), prints.size());
            if (!put(prints, printsAt))
                return false;
        }
    }
    if (entries.Failed() || written != segment.count)
        return false;
    hasher.Add(prints.data(), prints.size());
    if (!put(entryBytes, entriesAt) || !put(prints, printsAt))
        return false;
    std::string rest = TableAndTrailer(buckets, segment, hasher, identity, near);
    return put(rest, printsAt);
}

/// The digests that the log's lines from `from` on converted, as far as the first line that
/// brings them to `most` or past: the entries sorted, and the offset after the last line read.
std::uint64_t EntriesOfLines(CSystemFile& log, std::uint64_t from, std::uint64_t size, std::size_t most,
                             std::vector<Entry>& entries)
{
    std::uint64_t lineStart = from;
    std::uint64_t at = from;
    std::string piece;
    std::string longLine;
    RunLogEntry run;
    std::vector<ContentHash> converted;
    const auto line = [&](std::string_view text) {
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        converted.clear();
        const bool ours = ReadRunLogLine(text, run, [&](RunLogReport& report) {
            if (report.hash && report.records > 0)
                converted.push_back(*report.hash);
        });
        if (!ours || run.outcome != kRunLogOutcomeConverted)
            return;
        for (const ContentHash& hash : converted)
            entries.push_back({hash.high, lineStart});
    };
    // The line feed at or after `start`; none when the log ends first or cannot be read.
    const auto feedFrom = [&](std::uint64_t start) -> std::optional<std::uint64_t> {
        while (start < size)
        {
            piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kPieceBytes, size - start)));
            if (!ReadAt(log, start, piece.data(), piece.size()))
                return std::nullopt;
            if (const void* feed = std::memchr(piece.data(), '\n', piece.size()))
                return start + static_cast<std::uint64_t>(static_cast<const char*>(feed) - piece.data());
            start += piece.size();
        }
        return std::nullopt;
    };
    while (at < size && entries.size() < most)
    {
        piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kPieceBytes, size - at)));
        if (!ReadAt(log, at, piece.data(), piece.size()))
            break;
        std::string_view rest = piece;
        at += piece.size();
        while (entries.size() < most)
        {
            const std::size_t lineEnd = rest.find('\n');
            if (lineEnd == std::string_view::npos)
                break;
            line(rest.substr(0, lineEnd));
            rest.remove_prefix(lineEnd + 1);
            lineStart += lineEnd + 1;
        }
        if (entries.size() >= most || rest.empty())
            continue;
        // A line longer than what is left of the piece: its end is found first, then the line is
        // read whole into a string of its length, which is all that is held of it (a string
        // grown piece by piece would take twice that for a while). A line longer than the
        // longest is passed over unread.
        const std::optional<std::uint64_t> feed = feedFrom(at);
        if (!feed)
            break;
        piece = std::string(); // not held beside the line
        const std::uint64_t length = *feed - lineStart;
        if (length <= kLongestRunLogLine + 1)
        {
            longLine.assign(static_cast<std::size_t>(length), '\0');
            if (!ReadAt(log, lineStart, longLine.data(), longLine.size()))
                break;
            line(longLine);
            longLine = std::string();
        }
        at = *feed + 1;
        lineStart = at;
    }
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return lineStart;
}

/// Puts the merged segment written to `newPath` in place of the index's bytes from `start` on,
/// only on the index file that was read (`read`), as long as it was read (`end`). The index is
/// cut back to `start` first: a kill then leaves the pieces before it, a whole index of the log
/// as far as they reach; a kill while the merged segment is copied leaves a cut trailer at the
/// end, which no lookup trusts (the log is looked through then, and the index made anew).
bool ReplaceTail(const std::string& indexPath, const FileFacts& read, std::uint64_t start, std::uint64_t end,
                 const std::string& newPath)
{
    CSystemFile merged;
    if (merged.OpenForReading(newPath))
        return false;
    const FileFacts mergedFacts = merged.Facts();
    CSystemFile out;
    if (mergedFacts.error || out.OpenForRewriting(indexPath))
        return false;
    const FileFacts outFacts = out.Facts();
    if (outFacts.error || outFacts.kind != FileKind::Regular || outFacts.identity != read.identity ||
        outFacts.size != end || out.CutTo(start) || out.SeekTo(start))
        return false;
    std::string piece(kPieceBytes, '\0');
    for (std::uint64_t at = 0; at < mergedFacts.size;)
    {
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(kPieceBytes, mergedFacts.size - at));
        if (!ReadAt(merged, at, piece.data(), count) || !WriteAll(out, std::string_view(piece.data(), count)))
            return false;
        at += count;
    }
    return !out.Close();
}
} // namespace

bool ExtendRunLogIndex(CSystemFile& log, const FileFacts& facts, const std::string& indexPath, std::uint64_t tailBytes,
                       std::size_t newEntries)
{
    CSystemFile index;
    std::vector<Segment> segments;
    if (!index.OpenForReading(indexPath))
    {
        if (std::optional<std::vector<Segment>> found = SegmentsOf(index, log, facts))
            segments = std::move(*found);
    }
    const std::uint64_t covered = segments.empty() ? 0 : segments.back().to;
    if (facts.size - covered < std::max<std::uint64_t>(tailBytes, 1))
        return false;
    std::vector<Entry> entries;
    Segment segment;
    segment.from = covered;
    segment.to = EntriesOfLines(log, covered, facts.size, std::max<std::size_t>(newEntries, 1), entries);
    segment.count = entries.size();
    const std::optional<ContentHash> near = NearDigest(log, segment.to);
    if (segment.to == covered || !near)
        return false;

    // The pieces at the index's end that are small (none merged yet), to be merged with the new
    // one once there are kRunLogIndexMostSegments of them: a merge rewrites only the index's tail,
    // never the pieces merged before, so that no run spends much more on the index than another.
    std::size_t firstSmall = segments.size();
    while (firstSmall > 0 && segments[firstSmall - 1].count <= 2 * std::max<std::size_t>(newEntries, 1))
        --firstSmall;
    const std::size_t merging =
        segments.size() - firstSmall + 1 >= kRunLogIndexMostSegments ? segments.size() - firstSmall : 0;
    if (!segments.empty() && merging == 0)
    {
        CSystemFile out;
        if (out.OpenForAppending(indexPath))
            return false;
        const FileFacts outFacts = out.Facts();
        // Only onto the file that was read, as it was read.
        if (outFacts.error || outFacts.kind != FileKind::Regular ||
            outFacts.size != segments.back().start + segments.back().Bytes())
            return false;
        CMemoryEntries fresh(entries);
        const bool written = WriteSegment(out, fresh, segment, facts.identity, *near);
        return !out.Close() && written;
    }

    // The small pieces and the new one merged into one, written under another name first.
    std::vector<std::unique_ptr<CEntryStream>> streams;
    for (std::size_t i = firstSmall; i < segments.size(); ++i)
    {
        streams.push_back(std::make_unique<CSegmentEntries>(index, segments[i]));
        segment.count += segments[i].count;
    }
    streams.push_back(std::make_unique<CMemoryEntries>(entries));
    CMergedEntries merged(std::move(streams));
    segment.from = merging == 0 ? 0 : segments[firstSmall].from;
    const std::size_t slash = indexPath.find_last_of("/\\");
    const std::string newPath =
        indexPath.substr(0, slash == std::string::npos ? 0 : slash + 1) + std::string(kRunLogIndexNewFileName);
    RemoveFile(newPath);
    CSystemFile out;
    if (out.CreateNew(newPath))
        return false;
    const bool written = WriteSegmentOnce(out, merged, segment, facts.identity, *near);
    const FileFacts indexFacts = index.Facts();
    index.Close(); // Windows renames over no file that is open
    if (out.Close() || !written)
    {
        RemoveFile(newPath);
        return false;
    }
    if (merging == 0)
    {
        // A new index: it takes the name whole.
        if (!RenameOver(newPath, indexPath))
            return true;
        RemoveFile(newPath);
        return false;
    }
    const bool replaced = !indexFacts.error && ReplaceTail(indexPath, indexFacts, segments[firstSmall].start,
                                                           segments.back().start + segments.back().Bytes(), newPath);
    RemoveFile(newPath);
    return replaced;
}

std::optional<RunLogTailEntries> RunLogIndexTail(CSystemFile& log, const FileFacts& facts, const std::string& indexPath,
                                                 std::uint64_t mostBytes)
{
    CSystemFile index;
    const std::optional<std::vector<Segment>> segments = OpenSegments(index, indexPath, log, facts);
    if (!segments)
        return std::nullopt;
    RunLogTailEntries tail;
    tail.identity = facts.identity;
    tail.logSize = facts.size;
    tail.from = segments->back().to;
    if (facts.size - tail.from > mostBytes)
        return std::nullopt;
    tail.to = EntriesOfLines(log, tail.from, facts.size, std::numeric_limits<std::size_t>::max(), tail.entries);
    tail.entries.shrink_to_fit();
    return tail;
}

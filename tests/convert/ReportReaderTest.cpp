#include "tests/convert/ConvertTestSupport.h"
#include "tests/support/StrewnBytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{

using convert_test::CFailingSource;
using namespace std::string_literals;

constexpr std::size_t kPiece = CReportReader::kPieceBytes;

std::vector<std::string> ReadPieces(std::string_view raw, std::size_t chunkBytes,
                                    std::size_t maxRead = static_cast<std::size_t>(-1))
{
    CMemorySource source(raw, maxRead);
    return convert_test::ReaderPieces(source, chunkBytes);
}

/// The classic text-mode reading, written as plainly as possible: cut at 0x1A, CR LF becomes
/// LF, then pieces of at most kPiece bytes or up to and including an LF.
std::vector<std::string> ModelPieces(std::string_view raw)
{
    raw = raw.substr(0, std::min(raw.size(), raw.find('\x1A')));
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i)
    {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')
            continue;
        text += raw[i];
    }
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : text)
    {
        piece += c;
        if (c == '\n' || piece.size() == kPiece)
        {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces;
}

std::string Show(const std::vector<std::string>& pieces)
{
    std::string out;
    for (const std::string& p : pieces)
        out += "[" +
               (p.size() > 60 ? std::to_string(p.size()) + " bytes ending " + Visible(p.substr(p.size() - 3))
                              : Visible(p)) +
               "]";
    return out;
}

// Chunk sizes that put every chunk boundary somewhere else, the real one included.
const std::size_t kChunkSizes[] = {1, 2, 3, 7, kPiece - 1, kPiece, kPiece + 1, CReportReader::kChunkBytes};

TEST(ReportReaderTest, TextModeLineEnds)
{
    struct Case
    {
        std::string raw;
        std::vector<std::string> pieces;
    };
    const std::string x4997(kPiece - 2, 'x');
    const std::string x4998(kPiece - 1, 'x');
    const std::string x4999(kPiece, 'x');
    const Case cases[] = {
        {"a\r\nb\n", {"a\n", "b\n"}},
        {"a\rb\r\n", {"a\rb\n"}}, // a lone CR stays
        {"a\r\r\n", {"a\r\n"}},   // only the CR right before the LF goes
        {"a\r", {"a\r"}},         // a CR as the last byte stays
        {"\r", {"\r"}},
        {"\r\r", {"\r\r"}},
        {"\r\n\r\n", {"\n", "\n"}},
        {"a\n\r", {"a\n", "\r"}},
        {"a\nb", {"a\n", "b"}}, // a last line without LF
        {"", {}},
        {"a\x1A"
         "b\n",
         {"a"}},                // 0x1A ends the report
        {"a\r\x1A\n", {"a\r"}}, // a CR before 0x1A is no line end
        {"\x1A"
         "abc",
         {}},
        {"a\n\x1A\r\n", {"a\n"}},
        {"a\0b\n"s, {"a\0b\n"s}}, // a NUL is an ordinary byte to the reader
        {"\xFF\x80\n", {"\xFF\x80\n"}},
        // piece lengths: the CR of a CR LF never counts toward the 4999 bytes
        {x4998 + "\r\n", {x4998 + "\n"}},
        {x4999 + "\n", {x4999, "\n"}}, // an exact multiple: the LF comes alone
        {x4999 + "\r\n", {x4999, "\n"}},
        {x4999, {x4999}}, // no empty piece after a last line without LF
        {x4999 + "x", {x4999, "x"}},
        {x4999 + x4999 + "\n", {x4999, x4999, "\n"}},
        {x4997 + "\r\r\n", {x4997 + "\r\n"}},
        {x4998 + "\r\r\n", {x4998 + "\r", "\n"}},
        {x4998 + "\r", {x4998 + "\r"}},
    };
    for (const Case& c : cases)
    {
        for (const std::size_t chunk : kChunkSizes)
        {
            SCOPED_TRACE("raw " + Visible(c.raw.substr(0, 20)) + " (" + std::to_string(c.raw.size()) +
                         " bytes), chunk " + std::to_string(chunk));
            const std::vector<std::string> pieces = ReadPieces(c.raw, chunk);
            EXPECT_EQ(pieces, c.pieces) << Show(pieces);
        }
    }
}

// Lines long enough for the reader's block-wise search: the LF and the CR before it at every
// place of a block, lines around the longest the quick search takes, and lines right at the
// piece length, at every chunk size.
TEST(ReportReaderTest, LineEndsAtEveryPlaceOfABlock)
{
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 70; ++n)
        lengths.push_back(n);
    for (std::size_t n = CReportReader::kQuickBytes - 20; n <= CReportReader::kQuickBytes + 2; ++n)
        lengths.push_back(n);
    for (std::size_t n = kPiece - 20; n <= kPiece + 1; ++n)
        lengths.push_back(n);
    for (const std::size_t n : lengths)
    {
        const std::string raw = std::string(n, 'x') + "\r\n" + std::string(n, 'y') + "\n" + std::string(n, '\r') +
                                "\r\n" + std::string(n, 'z') + "\0\n"s + "end";
        for (const std::size_t chunk : kChunkSizes)
        {
            SCOPED_TRACE("line length " + std::to_string(n) + ", chunk " + std::to_string(chunk));
            EXPECT_EQ(ReadPieces(raw, chunk), ModelPieces(raw));
        }
    }
}

// A CR LF whose CR ends one read of the real chunk size and whose LF begins the next.
TEST(ReportReaderTest, CrLfAcrossTheChunkBoundary)
{
    std::string raw;
    while (raw.size() < CReportReader::kChunkBytes - 1)
        raw += "X 1.5 2.25 -3.125 4.0625\r\n";
    raw.resize(CReportReader::kChunkBytes - 1);
    raw += "\r\nY 2\r\n";
    ASSERT_EQ(raw[CReportReader::kChunkBytes - 1], '\r');
    ASSERT_EQ(raw[CReportReader::kChunkBytes], '\n');
    EXPECT_EQ(ReadPieces(raw, CReportReader::kChunkBytes), ModelPieces(raw));
    // The same when the source itself gives short reads.
    EXPECT_EQ(ReadPieces(raw, CReportReader::kChunkBytes, 1000), ModelPieces(raw));
}

// Random mixes of the bytes that matter, against the plain model, at many chunk sizes.
TEST(ReportReaderTest, MatchesTextModeModelOnRandomInput)
{
    std::mt19937 random(20090615);
    const char alphabet[] = {'a', '\r', '\n', '\0', '\x1A', ' ', '\xFF'};
    for (int round = 0; round < 400; ++round)
    {
        const std::size_t length = random() % (round < 200 ? 64u : 12000u);
        // mostly ordinary bytes, so that long pieces occur too
        const std::size_t special = 1 + random() % 40;
        const std::string raw = StrewnBytes(random, length, special, {alphabet, round % 3 == 0 ? 7u : 3u});
        const std::size_t chunk = 1 + random() % (round % 2 ? 8 : 6000);
        const std::size_t maxRead = 1 + random() % 9000;
        SCOPED_TRACE("round " + std::to_string(round) + ", chunk " + std::to_string(chunk) + ", read " +
                     std::to_string(maxRead));
        ASSERT_EQ(ReadPieces(raw, chunk, maxRead), ModelPieces(raw)) << Visible(raw);
    }
}

// A failed read ends the report with the error; the piece it cut short is dropped.
TEST(ReportReaderTest, FailedReadIsReported)
{
    CFailingSource source("a\nbc", 5);
    CReportReader reader(source, 2);
    char line[kPiece + 1];
    std::size_t length = 0;
    ASSERT_TRUE(reader.ReadPiece(line, length));
    EXPECT_EQ(std::string(line, length), "a\n");
    EXPECT_FALSE(reader.ReadPiece(line, length));
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.Error(), std::error_code(5, std::generic_category()));
    EXPECT_FALSE(reader.ReadPiece(line, length));
    EXPECT_STREQ(line, "a\n"); // the piece before is left as it was
}

} // namespace

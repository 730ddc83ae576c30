// The report reader against the C runtime it imitates: on Windows, fopen(path, "rt") + fgets
// is the classic text-mode reading (CR LF read as LF, a lone CR kept, 0x1A as the end, pieces of
// at most 4999 bytes). Both read the same file; the runtime with several stdio buffer sizes
// (tiny ones put a CR on a buffer boundary), the reader with several chunk sizes, from the file
// and from memory. Built on Windows only: elsewhere "rt" is binary mode, nothing to compare.
#include "convert/FileSource.h"
#include "tests/convert/ConvertTestSupport.h"

#include "tests/support/CaseName.h"
#include "tests/support/RuntimeTextPieces.h"
#include "tests/support/StrewnBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace
{
using convert_test::ReaderPieces;

constexpr std::size_t kPiece = CReportReader::kPieceBytes;

std::vector<std::string> ReaderPiecesFromFile(const std::string& path, std::size_t chunkBytes)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        ADD_FAILURE() << "cannot open " << path;
        return {};
    }
    CFileSource source(file);
    std::vector<std::string> pieces = ReaderPieces(source, chunkBytes);
    std::fclose(file);
    return pieces;
}

// stdio buffer sizes (0: the runtime's default) and reader chunk sizes.
const std::size_t kBufferSizes[] = {0, 2, 3, 5, 16, 512, 4096};
const std::size_t kChunkSizes[] = {1, 2, 3, 7, kPiece - 1, kPiece, kPiece + 1, CReportReader::kChunkBytes};

/// Compares the runtime at every buffer size with the reader at every chunk size on `raw`.
void ExpectSameReading(const std::string& raw)
{
    const CScratchFolder folder;
    const std::string path = folder.File("report.rtf");
    WriteBytes(path, raw);
    const std::vector<std::string> reference = RuntimeTextPieces(path, kPiece, 0);
    for (const std::size_t buffer : kBufferSizes)
    {
        SCOPED_TRACE("stdio buffer " + std::to_string(buffer));
        EXPECT_TRUE(SamePieces(reference, RuntimeTextPieces(path, kPiece, buffer)))
            << "the runtime differs from itself";
    }
    for (const std::size_t chunk : kChunkSizes)
    {
        SCOPED_TRACE("reader chunk " + std::to_string(chunk));
        EXPECT_TRUE(SamePieces(reference, ReaderPiecesFromFile(path, chunk)));
        CMemorySource memory(raw, 1 + chunk % 5);
        EXPECT_TRUE(SamePieces(reference, ReaderPieces(memory, chunk))) << "from memory";
    }
}

struct ReadCase
{
    const char* name;
    std::string raw;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextModeReadTest : public ::testing::TestWithParam<ReadCase>
{};

TEST_P(TextModeReadTest, ReaderGivesTheRuntimesPieces)
{
    ExpectSameReading(GetParam().raw);
}

const std::string kX4998(kPiece - 1, 'x');
const std::string kX4999(kPiece, 'x');

/// A report whose byte at `offset` is a CR followed by an LF, so that the CR ends a chunk or
/// stdio buffer of `offset + 1` bytes.
std::string CrAt(std::size_t offset)
{
    std::string raw;
    while (raw.size() < offset)
        raw += "X 1.5 2.25\r\n";
    raw.resize(offset);
    return raw + "\r\nY 2\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextModeReadTest,
    ::testing::Values(
        ReadCase{"empty file", ""}, ReadCase{"no final newline", "a\r\nb"}, ReadCase{"lone CR", "a\rb\r\n"},
        ReadCase{"CR CR LF", "a\r\r\n"}, ReadCase{"CR as the last byte", "a\r"}, ReadCase{"LF then CR", "a\n\r"},
        ReadCase{"0x1A in the middle", "a\r\nb\x1A"
                                       "c\r\nd\r\n"},
        ReadCase{"0x1A at the end", "a\r\n\x1A"}, ReadCase{"CR before 0x1A", "a\r\x1A\n"},
        ReadCase{"NUL inside a line", "a\0b\r\nc\0\0\r\n"s}, ReadCase{"high bytes", "\xFF\x80\r\n\xE9\r\n"},
        ReadCase{"CR LF after 4998 bytes", kX4998 + "\r\n"}, ReadCase{"CR LF after 4999 bytes", kX4999 + "\r\n"},
        ReadCase{"LF after 4999 bytes", kX4999 + "\n"}, ReadCase{"4999 bytes without newline", kX4999},
        ReadCase{"CR CR LF after 4998 bytes", kX4998 + "\r\r\n"}, ReadCase{"CR ends a 512 byte buffer", CrAt(511)},
        ReadCase{"CR ends a 4096 byte buffer", CrAt(4095)},
        ReadCase{"CR ends a 64 KiB chunk", CrAt(CReportReader::kChunkBytes - 1)}),
    [](const ::testing::TestParamInfo<ReadCase>& param) { return CaseName(param.param.name); });

// Random mixes of the bytes that matter; 0x1A is rare so that most files go on past it.
TEST(TextModeReadRandomTest, ReaderGivesTheRuntimesPiecesOnRandomFiles)
{
    std::mt19937 random(19980430);
    const char alphabet[] = {'\r', '\n', '\r', '\n', '\0', ' ', '\xFF', '\x1A'};
    for (int round = 0; round < 40; ++round)
    {
        const std::size_t length = random() % (round < 20 ? 200u : 12000u);
        const std::size_t special = 1 + random() % 60;
        const std::string raw = StrewnBytes(random, length, special, {alphabet, round % 4 == 0 ? 8u : 7u});
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectSameReading(raw);
        if (HasFailure())
            break;
    }
}
} // namespace

// The batch run reads a report through its own file on the system's handles (CReportFile),
// not through stdio: on Windows those pieces must still be the ones the C runtime's text mode
// gives for the same file, at the boundaries that matter and on random files.
#include "convert/ReportReader.h"
#include "platform/ReportFile.h"

#include "tests/support/FileBytes.h"
#include "tests/support/RuntimeTextPieces.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace
{
constexpr std::size_t kPiece = CReportReader::kPieceBytes;

std::vector<std::string> ReportFilePieces(const std::string& path, std::size_t chunkBytes)
{
    CReportFile file(nullptr);
    if (const CReportFile::Opening opening = file.Open(path); opening.opened != CReportFile::Opened::Regular)
    {
        // ASSERT macros cannot stand in a function that returns a value, so the failure is
        // recorded and an empty list returned.
        ADD_FAILURE() << "cannot open " << path << ": " << opening.error;
        return {};
    }
    CReportReader reader(file, chunkBytes);
    std::vector<std::string> pieces;
    std::vector<char> line(kPiece + 1);
    std::size_t length = 0;
    while (reader.ReadPiece(line.data(), length))
        pieces.emplace_back(line.data(), length);
    // The loop ends on an error as well as at the end of the file; this tells a broken read from a
    // finished one.
    EXPECT_FALSE(reader.Failed()) << reader.Error();
    return pieces;
}

void ExpectRuntimesPieces(const std::string& raw)
{
    const CScratchFolder folder;
    const std::string path = folder.File("report.rtf");
    WriteBytes(path, raw);
    const std::vector<std::string> runtime = RuntimeTextPieces(path, kPiece, 0);
    // Chunks of 1 and 3 bytes can make CR and LF arrive in different reads, which must not change
    // the pieces.
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, kPiece, CReportReader::kChunkBytes})
    {
        SCOPED_TRACE("chunk " + std::to_string(chunk));
        EXPECT_TRUE(SamePieces(runtime, ReportFilePieces(path, chunk)));
    }
}

TEST(ReportFileTextModeTest, PiecesAreTheRuntimesAtTheBoundaries)
{
    // In text mode CR LF becomes one byte: 4998 bytes and a newline fill a piece of 4999 exactly,
    // while after 4999 the newline no longer fits. Of CR CR LF only the second CR goes, so after
    // 4998 bytes the first one fills the piece.
    const std::string x4998(kPiece - 1, 'x');
    const std::string x4999(kPiece, 'x');
    const std::pair<const char*, std::string> cases[] = {
        {"empty file", ""},
        {"no final newline", "a\r\nb"},
        {"lone CR and CR CR LF", "a\rb\r\nc\r\r\n"},
        {"CR as the last byte", "a\r"},
        {"0x1A in the middle", "a\r\nb\x1A"
                               "c\r\n"},
        {"NUL inside a line", "a\0b\r\n"s},
        {"CR LF after 4998 bytes", x4998 + "\r\n"},
        {"CR LF after 4999 bytes", x4999 + "\r\n"},
        {"CR CR LF after 4998 bytes", x4998 + "\r\r\n"},
    };
    for (const auto& [what, raw] : cases)
    {
        SCOPED_TRACE(what);
        ExpectRuntimesPieces(raw);
    }
}

TEST(ReportFileTextModeTest, PiecesAreTheRuntimesOnRandomFiles)
{
    // The seed is fixed, so every run tests the same files; the rounds share this generator, so a
    // round can be repeated only after those before it.
    std::mt19937 random(20261222);
    // CR and LF stand twice to come up more often, and 0x1A stands last so that a modulus of 7
    // leaves it out.
    const char alphabet[] = {'\r', '\n', '\r', '\n', '\0', ' ', '\xFF', '\x1A'};
    for (int round = 0; round < 20; ++round)
    {
        std::string raw(random() % 12000u, 'a');
        const std::size_t special = 1 + random() % 60;
        // Only every fourth round may hold 0x1A, which ends the text in Windows text mode and so
        // keeps what follows out of the comparison.
        for (char& c : raw)
            if (random() % special == 0)
                c = alphabet[random() % (round % 4 == 0 ? 8 : 7)];
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectRuntimesPieces(raw);
        if (HasFailure())
            break;
    }
}
} // namespace

// A piece may hold NULs, so fgets' own end of it is found by reading the file twice with the
// buffer filled differently each time: the bytes fgets stored are the same in both reads, and
// its terminating NUL is the last byte where the two reads agree.
#include "tests/support/RuntimeTextPieces.h"

#include "tests/support/SameBytes.h"

#include <cstdio>
#include <cstring>

std::vector<std::string> RuntimeTextPieces(const std::string& path, std::size_t pieceBytes, std::size_t bufferBytes)
{
    std::vector<std::string> reads[2];
    const char fills[2] = {'\x55', '\xAA'};
    std::vector<char> line(pieceBytes + 1);
    for (int pass = 0; pass < 2; ++pass)
    {
        std::FILE* file = std::fopen(path.c_str(), "rt");
        if (file == nullptr)
        {
            ADD_FAILURE() << "cannot open " << path;
            return {};
        }
        std::vector<char> stdioBuffer(bufferBytes == 0 ? 1 : bufferBytes);
        if (bufferBytes != 0 && std::setvbuf(file, stdioBuffer.data(), _IOFBF, bufferBytes) != 0)
            ADD_FAILURE() << "setvbuf refused a buffer of " << bufferBytes << " bytes";
        for (;;)
        {
            std::memset(line.data(), fills[pass], line.size());
            if (std::fgets(line.data(), static_cast<int>(line.size()), file) == nullptr)
                break;
            reads[pass].emplace_back(line.data(), line.size());
        }
        std::fclose(file);
    }
    std::vector<std::string> pieces;
    EXPECT_EQ(reads[0].size(), reads[1].size());
    for (std::size_t i = 0; i < reads[0].size() && i < reads[1].size(); ++i)
    {
        std::size_t end = line.size(); // one past the terminating NUL once the loop ends
        while (end > 0 && reads[0][i][end - 1] != reads[1][i][end - 1])
            --end;
        pieces.push_back(reads[0][i].substr(0, end == 0 ? 0 : end - 1));
    }
    return pieces;
}

::testing::AssertionResult SamePieces(const std::vector<std::string>& runtime, const std::vector<std::string>& reader)
{
    for (std::size_t i = 0; i < runtime.size() && i < reader.size(); ++i)
        if (const ::testing::AssertionResult same = SameBytes(runtime[i], reader[i]); !same)
            return ::testing::AssertionFailure() << "piece " << i << " differs (runtime first): " << same.message();
    if (runtime.size() != reader.size())
        return ::testing::AssertionFailure()
               << "the runtime gives " << runtime.size() << " pieces, the reader " << reader.size();
    return ::testing::AssertionSuccess();
}

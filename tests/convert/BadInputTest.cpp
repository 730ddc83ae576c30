// Any byte sequence is a report to the converter: none of these may crash it, hang it or make
// it touch memory outside its buffers (run under the asan preset to see the latter).
#include "tests/convert/ConvertTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{

using convert_test::ConvertInMemory;

/// Bytes of every value, with the markers and line ends sprinkled in so the scanner moves on.
std::string RandomReport(std::mt19937& random, std::size_t size)
{
    static const std::string kPieces[] = {"\r\n",
                                          "\n",
                                          "\r",
                                          "DATE=",
                                          "TIME=",
                                          "PART NAME  :",
                                          "PART NUMBER=",
                                          "DIM ",
                                          "AX ",
                                          "STATS COUNT :",
                                          "=",
                                          " ",
                                          "\\par ",
                                          "\\cf1",
                                          "TP ",
                                          "1.5e308 ",
                                          "-0 ",
                                          "99999999999:",
                                          ":",
                                          "\x1A"};
    std::string out;
    while (out.size() < size)
    {
        if (random() % 4 == 0)
            out += kPieces[random() % std::size(kPieces)];
        else
            out += static_cast<char>(random() % 256);
    }
    return out;
}

TEST(BadInputTest, RandomBinaryReports)
{
    std::mt19937 random(4999);
    for (int round = 0; round < 300; ++round)
    {
        const std::string report = RandomReport(random, random() % 20000);
        CReportConverter converter(ConvertOptions{});
        const auto result = ConvertInMemory(converter, report, 1 + random() % 70000);
        EXPECT_EQ(result.outcome.status, ConvertOutcome::Status::Converted);
    }
}

// Lines of megabytes, all-NUL lines and high bytes, inside an axis block so every piece is
// written as a row.
TEST(BadInputTest, HugeLinesNulAndHighBytes)
{
    const std::string head = "DATE=\nDIM D= a b c F e\nAX  N\n";
    struct Case
    {
        const char* name;
        std::string body;
    };
    std::string high;
    for (int i = 0; i < 3 * 1024 * 1024; ++i)
        high += static_cast<char>(0x80 + i % 128);
    const Case cases[] = {
        {"8 MiB of one byte", std::string(8 * 1024 * 1024, 'x')},
        {"4 MiB of numbers without a line end",
         [] {
             std::string s;
             while (s.size() < 4 * 1024 * 1024)
                 s += "-1234567.5e3 ";
             return s;
         }()},
        {"2 MiB of NUL bytes", std::string(2 * 1024 * 1024, '\0')},
        {"3 MiB of bytes 0x80-0xFF", high},
        {"1 MiB of blanks and CRs", std::string(512 * 1024, ' ') + std::string(512 * 1024, '\r')},
        {"huge exponents and long digit runs",
         "X " + std::string(100000, '9') + " 1e999999 -1e-999999 " + std::string(6000, '0') + ".5\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CReportConverter converter(ConvertOptions{});
        const auto result = ConvertInMemory(converter, head + c.body + "\n");
        EXPECT_EQ(result.outcome.status, ConvertOutcome::Status::Converted);
    }
}

// A good report cut at every byte length converts without a crash and writes whole lines only.
// (A cut can add a record: '\pa' is a row where '\par' would end the block.)
TEST(BadInputTest, GoodReportCutAtEveryLength)
{
    const std::string report = ReadBytes(RTF_TEST_DATA_DIR "/convert/bracket7.rtf");
    ASSERT_FALSE(report.empty());
    CReportConverter converter(convert_test::DimensionNaming("D:\\QUALITY\\DB1\\"));
    const std::string full = ConvertInMemory(converter, report).import;
    for (std::size_t length = 0; length <= report.size(); ++length)
    {
        SCOPED_TRACE("cut at " + std::to_string(length));
        const auto result = ConvertInMemory(converter, std::string_view(report).substr(0, length), 7);
        ASSERT_EQ(result.outcome.status, ConvertOutcome::Status::Converted);
        EXPECT_TRUE(result.import.empty() || result.import.ends_with("\r\n"));
    }
    EXPECT_EQ(ConvertInMemory(converter, report, 7).import, full);
}

} // namespace

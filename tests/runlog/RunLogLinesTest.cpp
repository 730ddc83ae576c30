// The log read in pieces as blocks of whole lines: a line longer than the longest held is passed
// over without being held, and stands as one line of damage where it stood.
#include "runlog/RunLogLines.h"

#include "convert/MemorySource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr std::size_t kLongest = std::size_t{2} << 20; // two pieces

std::vector<std::string> LinesOf(const std::string& log, bool& lastLineCut)
{
    std::vector<std::string> lines;
    CMemorySource source(log);
    const RunLogLinesEnd end = ForEachRunLogBlock(
        source,
        [&](std::string_view block) {
            ForEachLineOfBlock(block, [&](std::string_view line) { lines.emplace_back(line); });
        },
        kLongest);
    lastLineCut = end.lastLineCut;
    return lines;
}
} // namespace

TEST(RunLogLinesTest, ALineLongerThanTheLongestIsDamageWhereItStood)
{
    const std::string tooLong(std::string(kTooLongRunLogLine.substr(0, 1)));
    struct Case
    {
        const char* what;
        std::size_t length; ///< of the middle line
        bool kept;
    };
    const Case cases[] = {
        {"the longest", kLongest, true},
        {"one byte longer", kLongest + 1, false},
        {"many pieces longer", 5 * kLongest + 17, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string middle(c.length, 'x');
        for (const char* end : {"\n", "\r\n"})
        {
            bool cut = true;
            const std::vector<std::string> lines = LinesOf("a\n" + middle + end + "b\n", cut);
            EXPECT_EQ(lines, (std::vector<std::string>{"a", c.kept ? middle : tooLong, "b"}));
            EXPECT_FALSE(cut);
        }
        // At the end and cut short, it is the cut last line.
        bool cut = false;
        EXPECT_EQ(LinesOf("a\n" + middle, cut), std::vector<std::string>{"a"});
        EXPECT_TRUE(cut);
    }
}

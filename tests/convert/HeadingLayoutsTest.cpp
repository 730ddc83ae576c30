// The converter's kept headings: a line kept is found again with what it gave, a line evicted
// is worked out anew, and the layout asked for last is never the one that gives way.
#include "convert/HeadingLayouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> Names(const HeadingLayout& layout)
{
    return {layout.names.begin(), layout.names.end()};
}

std::string Line(std::size_t i)
{
    return "AX NOMINAL  MEAS " + std::string(i, ' ') + "DEV";
}
} // namespace

TEST(HeadingLayouts, SplitsALineOnceAndFindsItAgain)
{
    CHeadingLayouts layouts;
    const std::size_t first = layouts.Find("AX  NOMINAL +TOL MEAS\\par", FillChoice::ByName);
    const std::size_t second = layouts.Find("AX\tNOMINAL\tDEV", FillChoice::ByName);
    EXPECT_NE(first, second);
    EXPECT_EQ(layouts.Find("AX  NOMINAL +TOL MEAS\\par", FillChoice::ByName), first);
    const HeadingLayout& layout = layouts[first];
    EXPECT_EQ(layout.text, "NOMINAL +TOL MEAS\\par");
    EXPECT_EQ(Names(layout), (std::vector<std::string>{"NOMINAL", "+TOL", "MEAS"}));
    EXPECT_TRUE(layout.filling.bByName);
    EXPECT_EQ(layout.filling.nameEnds, (std::vector<std::size_t>{11, 16, 21}));
    EXPECT_EQ(Names(layouts[second]), (std::vector<std::string>{"NOMINAL", "DEV"}));
    EXPECT_FALSE(layouts[second].filling.bByName);
}

TEST(HeadingLayouts, MoreLinesThanKeptAreWorkedOutAgain)
{
    // Catches a layout that keeps the names or the filling of the line whose place it took.
    CHeadingLayouts layouts;
    constexpr std::size_t kLines = 3 * CHeadingLayouts::kLayouts;
    for (std::size_t round = 0; round < 2; ++round)
    {
        for (std::size_t i = 0; i < kLines; ++i)
        {
            SCOPED_TRACE(i);
            const std::string line = Line(i);
            const HeadingLayout& layout = layouts[layouts.Find(line, FillChoice::ByPosition)];
            EXPECT_EQ(layout.line, line);
            EXPECT_EQ(Names(layout), (std::vector<std::string>{"NOMINAL", "MEAS", "DEV"}));
            EXPECT_EQ(layout.filling.nameEnds.back(), line.size());
        }
    }
}

TEST(HeadingLayouts, TheLayoutAskedForLastKeepsItsPlace)
{
    CHeadingLayouts layouts;
    const std::size_t kept = layouts.Find(Line(0), FillChoice::ByPosition);
    for (std::size_t i = 1; i <= 2 * CHeadingLayouts::kLayouts; ++i)
    {
        // The one before each new line is the kept one, asked for again.
        EXPECT_EQ(layouts.Find(Line(0), FillChoice::ByPosition), kept);
        EXPECT_NE(layouts.Find(Line(i), FillChoice::ByPosition), kept);
    }
    EXPECT_EQ(layouts[kept].line, Line(0));
}

TEST(HeadingLayouts, FingerprintsOfEqualTextsAreEqual)
{
    // Texts around the 8 bytes taken from each end; an empty view without a pointer.
    for (const std::string text : {"", "A", "NOMINAL", "NOMINAL ", "NOMINAL +TOL", "NOMINAL +TOL -TOL MEAS DEV"})
    {
        SCOPED_TRACE(text);
        const std::string copy = text;
        EXPECT_EQ(TextFingerprint(copy), TextFingerprint(text));
    }
    EXPECT_EQ(TextFingerprint(std::string_view()), TextFingerprint(""));
    EXPECT_NE(TextFingerprint("AX NOMINAL MEAS"), TextFingerprint("AX NOMINAL  MEAS"));
}

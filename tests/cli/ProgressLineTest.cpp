#include "cli/ProgressLine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

namespace
{
// A short run must leave the terminal untouched: no line drawn, nothing to clear.
TEST(ProgressLineTest, ShortRunShowsNothing)
{
    std::ostringstream out;
    CProgressLine line(out, std::chrono::hours(1));
    line.Update(1, 2);
    line.Update(2, 2);
    line.Clear();
    EXPECT_EQ(out.str(), "");
}

// Redraws go over the same line, a shorter text covers a longer one, and Clear blanks it.
TEST(ProgressLineTest, RedrawsInPlaceAndClears)
{
    std::ostringstream out;
    CProgressLine line(out, std::chrono::seconds(0));
    line.Update(10, 10);
    line.Update(9, 10);  // within the redraw interval: not drawn
    line.Update(10, 10); // the last report is always drawn
    EXPECT_EQ(out.str(), "\rconverted 10 of 10 reports\rconverted 10 of 10 reports");

    out.str("");
    CProgressLine shrinking(out, std::chrono::seconds(0));
    shrinking.Update(100, 100);
    shrinking.Update(1, 1);
    shrinking.Clear();
    EXPECT_EQ(out.str(), "\rconverted 100 of 100 reports"
                         "\rconverted 1 of 1 reports    "
                         "\r                            \r");
}
} // namespace

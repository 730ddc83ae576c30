// Moments as the run log writes them: the calendar of a moment at a known offset, and its
// ISO 8601 text.
#include "codec/IsoTime.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(IsoTimeTest, Iso8601WithItsOffset)
{
    EXPECT_EQ(Iso8601({2026, 12, 20, 14, 3, 11, 60}), "2026-12-20T14:03:11+01:00");
    EXPECT_EQ(Iso8601({2026, 1, 2, 3, 4, 5, 0}), "2026-01-02T03:04:05+00:00");
    EXPECT_EQ(Iso8601({2026, 7, 1, 23, 59, 59, -210}), "2026-07-01T23:59:59-03:30");
    EXPECT_EQ(Iso8601({2026, 7, 1, 0, 0, 0, 345}), "2026-07-01T00:00:00+05:45");
    // Out of the four digits' range, the year is still written whole.
    EXPECT_EQ(Iso8601({12026, 7, 1, 0, 0, 0, 0}), "12026-07-01T00:00:00+00:00");
}

TEST(IsoTimeTest, TheCalendarOfAMomentAtAnOffset)
{
    struct Case
    {
        std::int64_t unixSeconds;
        int offsetMinutes;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "1970-01-01T00:00:00+00:00"},
        {-1, 0, "1969-12-31T23:59:59+00:00"},
        {-86401, 0, "1969-12-30T23:59:59+00:00"},
        {0, -60, "1969-12-31T23:00:00-01:00"},         // the offset moves the day back
        {1766239391, 60, "2025-12-20T15:03:11+01:00"}, // and forward
        {951782400, 0, "2000-02-29T00:00:00+00:00"},   // a leap day of a year divisible by 400
        {4107542400, 0, "2100-03-01T00:00:00+00:00"},  // 2100 has no leap day
        {253402300799, 0, "9999-12-31T23:59:59+00:00"},
        {-62135596800, 0, "0001-01-01T00:00:00+00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Iso8601(LocalTimeWithOffset(c.unixSeconds, c.offsetMinutes)), c.text) << c.unixSeconds;
}

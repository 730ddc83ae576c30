// This machine's time zone and names, as the run log takes them.
#include "platform/MachineTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

TEST(MachineTimeTest, TheLocalTimeLessItsOffsetIsTheMoment)
{
    // Moments in winter and summer, whatever this machine's time zone.
    for (const std::int64_t moment :
         {std::int64_t{0}, std::int64_t{1766239391}, std::int64_t{1782900000}, UnixSecondsNow()})
    {
        const LocalTime local = LocalTimeAt(moment);
        const std::chrono::sys_days day{std::chrono::year{local.year} / local.month / local.day};
        const std::int64_t seconds =
            day.time_since_epoch().count() * 86400 + local.hour * 3600 + local.minute * 60 + local.second;
        EXPECT_EQ(seconds - local.offsetMinutes * 60, moment) << Iso8601(local);
    }
}

TEST(MachineTimeTest, ManyMomentsGiveWhatEachGivesAlone)
{
    // Moments across a year, close together and far apart, in either order, and before 1970.
    CLocalTimes times;
    for (const std::int64_t moment :
         {std::int64_t{1766239391}, std::int64_t{1766239392}, std::int64_t{1766239391 + 899}, std::int64_t{1782900000},
          std::int64_t{1782900000 - 86400 * 120}, std::int64_t{-1}, std::int64_t{-86401}, std::int64_t{0},
          UnixSecondsNow(), UnixSecondsNow() + 1})
    {
        EXPECT_EQ(Iso8601(times.At(moment)), Iso8601(LocalTimeAt(moment))) << moment;
        const LocalTime alone = LocalTimeAt(moment);
        EXPECT_EQ(Iso8601(LocalTimeWithOffset(moment, alone.offsetMinutes)), Iso8601(alone)) << moment;
    }
}

TEST(MachineTimeTest, TheUserAndTheHostHaveNames)
{
    EXPECT_FALSE(UserName().empty());
    EXPECT_FALSE(HostName().empty());
}

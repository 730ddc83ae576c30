// Local times as the run log writes them.
#include "platform/LocalTime.h"
#include "platform/MachineNames.h"

#include <gtest/gtest.h>

namespace
{
/// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int year, int month, int day)
{
    // January and February count as months of the year before, so a leap day is the last day of
    // its year and shifts no later month.
    year -= month <= 2;
    // Division truncates toward zero, so years below zero are lowered first: -1 gives -400 / 400 =
    // -1, not 0.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // Days since 1 March: for 20 December the month term is (153 * 9 + 2) / 5 = 275, and the day
    // adds 19, giving 294.
    const unsigned dayOfYear = static_cast<unsigned>((153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1);
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era is 400 years, or 146097 days. 1970-01-01 gives 4 * 146097 + 135080 = 719468, so the
    // subtraction makes it day 0.
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}
} // namespace

TEST(LocalTimeTest, Iso8601WithItsOffset)
{
    EXPECT_EQ(Iso8601({2026, 12, 20, 14, 3, 11, 60}), "2026-12-20T14:03:11+01:00");
    EXPECT_EQ(Iso8601({2026, 1, 2, 3, 4, 5, 0}), "2026-01-02T03:04:05+00:00");
    EXPECT_EQ(Iso8601({2026, 7, 1, 23, 59, 59, -210}), "2026-07-01T23:59:59-03:30");
    EXPECT_EQ(Iso8601({2026, 7, 1, 0, 0, 0, 345}), "2026-07-01T00:00:00+05:45");
}

TEST(LocalTimeTest, TheLocalTimeLessItsOffsetIsTheMoment)
{
    // Moments in winter and summer, whatever this machine's time zone.
    for (const std::int64_t moment :
         {std::int64_t{0}, std::int64_t{1766239391}, std::int64_t{1782900000}, UnixSecondsNow()})
    {
        const LocalTime local = LocalTimeAt(moment);
        const std::int64_t seconds = DaysFromCivil(local.year, local.month, local.day) * 86400 + local.hour * 3600 +
                                     local.minute * 60 + local.second;
        EXPECT_EQ(seconds - local.offsetMinutes * 60, moment) << Iso8601(local);
    }
}

TEST(LocalTimeTest, ManyMomentsGiveWhatEachGivesAlone)
{
    // Moments across a year, close together and far apart, in either order, and before 1970.
    CLocalTimes times;
    // One object answers for all of these in turn, so no answer may depend on the moment asked
    // before. -1 is 23:59:59 UTC on 1969-12-31, where division truncating toward zero would land
    // on the wrong day.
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

TEST(MachineNamesTest, TheUserAndTheHostHaveNames)
{
    // The names differ from machine to machine, so only their presence can be tested.
    EXPECT_FALSE(UserName().empty());
    EXPECT_FALSE(HostName().empty());
}

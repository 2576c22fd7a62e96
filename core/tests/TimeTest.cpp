/*
 * Checks a time of day that is held as seconds and also written as an HHMMSS integer, so 93015 is
 * 9:30:15 or 34215 s. The ways to change it treat excess differently: the field constructor takes
 * remainders, the setters carry into the next field, and TimeRoll wraps into one day and returns
 * the days passed.
 */
#include "core/datetime/Time.h"

#include <gtest/gtest.h>

using MorLib::Time;

namespace {

TEST(TimeTest, BuildsFromFieldsAndIntegerForm) {
  // Each field is reduced alone, without a carry: 25 % 24, 61 % 60 and 61 % 60 are all 1.
  EXPECT_EQ(Time(25, 61, 61).GetInt(), 10101);
  EXPECT_EQ(Time(93015).GetTotalSec(), 34215);
  const Time t(93015);
  EXPECT_EQ(t.GetHour(), 9);
  EXPECT_EQ(t.GetMinute(), 30);
  EXPECT_EQ(t.GetSecond(), 15);
  Time assigned;
  assigned = 235959;
  EXPECT_EQ(assigned.GetTotalSec(), 86399);
  EXPECT_EQ(Time().GetInt(), 0);
}

TEST(TimeTest, SettersRunIntoTheNextField) {
  Time t(100000);
  t.SetTime(25, 70, 5);  // no remainders: 25:00 + 70 minutes
  EXPECT_EQ(t.GetTotalSec(), 25 * 3600 + 70 * 60 + 5);
  t.SetInt(120000);
  t.SetMinute(90);
  EXPECT_EQ(t.GetInt(), 133000);
  t.SetSecond(75);
  EXPECT_EQ(t.GetInt(), 133115);
  t.SetHour(1);
  EXPECT_EQ(t.GetInt(), 13115);
}

TEST(TimeTest, RollWrapsIntoOneDayAndCountsDays) {
  struct Case {
    int from;
    int hours, minutes, seconds;
    int to, days;
  };
  // For 01:00 minus 50 hours, -49 h is 23 h after going back 3 days.
  const Case cases[] = {
      {0, 0, 0, -1, 235959, -1},   {120000, 24, 0, 0, 120000, 1},  {120000, 0, 0, 0, 120000, 0},
      {230000, 2, 0, 0, 10000, 1}, {10000, -50, 0, 0, 230000, -3}, {0, 0, 2880, 0, 0, 2},
  };
  for (const Case& c : cases) {
    Time t(c.from);
    EXPECT_EQ(t.TimeRoll(c.hours, c.minutes, c.seconds), c.days) << c.from;
    EXPECT_EQ(t.GetInt(), c.to) << c.from;
  }
}

TEST(TimeTest, ComparesSeconds) {
  EXPECT_LT(Time(90000), Time(90001));
  EXPECT_EQ(Time(9, 0, 0), Time(90000));
  EXPECT_NE(Time(9, 0, 0), Time(90001));
}

}  // namespace

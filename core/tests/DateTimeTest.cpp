/*
 * Checks the arithmetic of DateTime: how fields turn into the stored hours and microseconds, how
 * setters carry oversized fields upward, and how rolls, spans and comparisons behave around year
 * one and at the ends of the range. The cases set or move a value and read it back through the
 * helpers Stored and Fields, so a wrong result shows as a readable date. Failing operations must
 * throw and leave the value unchanged. The last test reads the time from a simulated clock, so its
 * results are fixed.
 */
#include "core/datetime/DateTime.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/datetime/TimeService.h"
#include "core/datetime/TimeSpan.h"
#include "core/tests/DateTimeTestUtil.h"
#include "platform/base/SimulatedClock.h"

using MorLib::Date;
using MorLib::DateTime;
using MorLib::Time;
using MorLib::TimeSpan;
using namespace MorLib::Testing;

namespace {

// Lets a test name just the leading fields; the rest are zero. Values are passed on as they are,
// so oversized fields reach the carry logic of the constructor.
DateTime MakeDateTime(int year, unsigned short month, unsigned short day, unsigned short hour = 0,
                      unsigned short minute = 0, unsigned short second = 0, unsigned short millisecond = 0,
                      unsigned short microsecond = 0) {
  return DateTime(year, month, day, hour, minute, second, millisecond, microsecond);
}

TEST(DateTimeTest, StoresHoursSinceYearOne) {
  EXPECT_EQ(Stored(DateTime()), "0 0");
  EXPECT_EQ(Stored(DateTime(20130101)), "17636832 0");
  EXPECT_EQ(DateTime(20130101).GetDate().GetInt(), 20130101);
  EXPECT_EQ(Stored(MakeDateTime(1970, 1, 1)), "17259888 0");
  // The microseconds stay between 0 and 3599999999 before year one too: the last microsecond of
  // year 0 is hour -1 plus 3599999999, not a negative remainder of hour 0.
  EXPECT_EQ(Stored(MakeDateTime(0, 12, 31, 23, 59, 59, 999, 999)), "-1 3599999999");
  EXPECT_EQ(Fields(FromStored("-1 3599999999")), "0-12-31 23:59:59.999999");
  EXPECT_EQ(Fields(MakeDateTime(2013, 1, 5, 9, 7, 3, 4, 5)), "2013-01-05 09:07:03.004005");
}

TEST(DateTimeTest, SetDateTimeCarriesUpward) {
  DateTime time;
  // 999 ms plus 1000 us make a full second, which carries through the minute, hour and day into 2
  // January.
  time.SetDateTime(2013, 1, 1, 23, 59, 59, 999, 1000);
  EXPECT_EQ(Fields(time), "2013-01-02 00:00:00.000000");
  time.SetDateTime(2013, 1, 1, 0, 0, 0, 0, 65535);
  EXPECT_EQ(Fields(time), "2013-01-01 00:00:00.065535");
  // The surplus day and the hours add up: 29 February 2013 is 1 March, and 48 hours later it is 3
  // March.
  time.SetDateTime(2013, 2, 29, 48, 0, 0, 0, 0);
  EXPECT_EQ(Fields(time), "2013-03-03 00:00:00.000000");
}

TEST(DateTimeTest, FieldSettersCarryWholeHours) {
  struct Case {
    std::function<void(DateTime&)> set;
    const char* fields;
  };
  // A setter replaces its own fields and then lets the excess run upward, while the lower fields
  // stay. From 10:20:30.250500, SetSecond(3700) is 10:20:00 plus 1:01:40, which gives 11:21:40,
  // and SetMicrosecond(1500) is 250 ms plus 1.5 ms, which gives .251500.
  const Case cases[] = {
      {[](DateTime& t) { t.SetMinute(75); }, "2013-01-05 11:15:30.250500"},
      {[](DateTime& t) { t.SetTime(25, 0, 0); }, "2013-01-06 01:00:00.250500"},
      {[](DateTime& t) { t.SetTime(9, 70, 61); }, "2013-01-05 10:11:01.250500"},
      {[](DateTime& t) { t.SetHour(23); }, "2013-01-05 23:20:30.250500"},
      {[](DateTime& t) { t.SetSecond(3700); }, "2013-01-05 11:21:40.250500"},
      {[](DateTime& t) { t.SetMillisecond(1500); }, "2013-01-05 10:20:31.500500"},
      {[](DateTime& t) { t.SetMicrosecond(1500); }, "2013-01-05 10:20:30.251500"},
      {[](DateTime& t) { t.SetAccurateTime(7, 8); }, "2013-01-05 10:20:30.007008"},
      {[](DateTime& t) { t.SetYear(2012); }, "2012-01-05 10:20:30.250500"},
      {[](DateTime& t) { t.SetMonth(14); }, "2014-02-05 10:20:30.250500"},
      {[](DateTime& t) { t.SetDay(32); }, "2013-02-01 10:20:30.250500"},
      {[](DateTime& t) { t.SetDate(2012, 2, 29); }, "2012-02-29 10:20:30.250500"},
  };
  for (const Case& c : cases) {
    // A fresh value per case keeps the results independent of the order of the table.
    DateTime time = MakeDateTime(2013, 1, 5, 10, 20, 30, 250, 500);
    c.set(time);
    EXPECT_EQ(Fields(time), c.fields);
  }
}

// At the last microsecond of an hour every sub-second setter carries into the
// next hour instead of leaving a minute of 60.
TEST(DateTimeTest, SubSecondSettersCarryAtTheEndOfAnHour) {
  const std::function<void(DateTime&)> setters[] = {
      [](DateTime& t) { t.SetMicrosecond(1999); },
      [](DateTime& t) { t.SetMillisecond(1999); },
      [](DateTime& t) { t.SetAccurateTime(1999, 0); },
  };
  for (const auto& set : setters) {
    DateTime time = MakeDateTime(2013, 1, 5, 10, 59, 59, 999, 999);
    set(time);
    EXPECT_EQ(time.GetHour(), 11);
    EXPECT_LT(time.GetMinute(), 60);
  }
  DateTime time = MakeDateTime(2013, 1, 5, 10, 59, 59, 999, 999);
  // 999 ms plus 1999 us are 1.000999 s, so second 59 runs into 11:00:00.000999.
  time.SetMicrosecond(1999);
  EXPECT_EQ(Fields(time), "2013-01-05 11:00:00.000999");
}

TEST(DateTimeTest, PointerFormSetsAndGetsChosenFields) {
  DateTime time = MakeDateTime(2013, 1, 5, 10, 20, 30, 250, 500);
  const unsigned short month = 3, hour = 8, second = 7;
  // A null pointer leaves its field alone. The three calls cover a date field alone, time fields
  // alone and a mix of both.
  time.SetDateTime(nullptr, &month, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(Fields(time), "2013-03-05 10:20:30.250500");
  time.SetDateTime(nullptr, nullptr, nullptr, &hour, nullptr, &second, nullptr, nullptr);
  EXPECT_EQ(Fields(time), "2013-03-05 08:20:07.250500");
  const int year = 2012;
  time.SetDateTime(&year, nullptr, nullptr, &hour, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(Fields(time), "2012-03-05 08:20:07.250500");

  unsigned short day = 0, millisecond = 0;
  // Null outputs are skipped here as well, so a caller can ask for just the fields it needs.
  time.GetDateTime(nullptr, nullptr, &day, nullptr, nullptr, nullptr, &millisecond, nullptr);
  EXPECT_EQ(day, 5);
  EXPECT_EQ(millisecond, 250);
}

TEST(DateTimeTest, DateAndTimeParts) {
  DateTime time = MakeDateTime(2013, 1, 5, 10, 20, 30, 250, 500);
  // Time is read as hhmmss and has no part below the second, so the .250500 already stored
  // survives.
  time.SetDateTime(Date(20121231), Time(235959));
  EXPECT_EQ(Fields(time), "2012-12-31 23:59:59.250500");
  EXPECT_EQ(time.GetDate().GetInt(), 20121231);
  EXPECT_EQ(time.GetTime().GetInt(), 235959);
  unsigned short hour, minute, second, millisecond, microsecond;
  time.GetTime(hour, minute, second);
  time.GetAccurateTime(millisecond, microsecond);
  EXPECT_EQ(hour * 10000 + minute * 100 + second, 235959);
  EXPECT_EQ(millisecond * 1000 + microsecond, 250500);
}

TEST(DateTimeTest, CalendarRollKeepsTheTimeOfDay) {
  struct Case {
    int years, months, days;
    const char* fields;
  };
  // The offsets are added to the fields first and the date is normalized afterwards, without
  // clamping to the end of the month. 31 January plus one month is 31 February, which is 3 March
  // in 2013; plus 31 days it is 62 January, and 62 - 31 - 28 = 3 gives the same day.
  const Case cases[] = {
      {0, 1, 0, "2013-03-03 10:20:30.250500"},
      {0, 0, 31, "2013-03-03 10:20:30.250500"},
      {-1, 0, 0, "2012-01-31 10:20:30.250500"},
      {0, -2, 1, "2012-12-02 10:20:30.250500"},  // 32 November
  };
  for (const Case& c : cases) {
    DateTime time = MakeDateTime(2013, 1, 31, 10, 20, 30, 250, 500);
    time.CalendarRoll(c.years, c.months, c.days);
    EXPECT_EQ(Fields(time), c.fields);
  }
}

TEST(DateTimeTest, DayOfWeekCountsFromZero) {
  // Sunday is 0, so Tuesday 1 January 2013 is 2.
  EXPECT_EQ(DateTime(20130101).GetDayOfWeek(), 2);
  EXPECT_EQ(DateTime::GetDayOfWeek(2013, 1, 1), 2);
  EXPECT_EQ(DateTime(20130101).GetDayOfYear(), 0);
  // 7 January is the first Monday of 2013, and 6 January below is its first Sunday.
  EXPECT_EQ(DateTime(20130107).GetWeekOfYear_Monday(), 1);
  EXPECT_EQ(DateTime(20130106).GetWeekOfYear_Sunday(), 1);
  // Although 3200 is a multiple of 400, which the plain Gregorian rule counts as leap, it is
  // expected to be a common year.
  EXPECT_EQ(DateTime::IsLeapYear(3200), 0);
}

TEST(DateTimeTest, IsDateEqualComparesCalendarDays) {
  EXPECT_FALSE(MakeDateTime(2013, 1, 1, 23, 59).IsDateEqual(MakeDateTime(2013, 1, 2)));
  EXPECT_TRUE(MakeDateTime(2013, 1, 1).IsDateEqual(MakeDateTime(2013, 1, 1, 23, 59)));
  // These are hours -1 and 0. Dividing by 24 with truncation would put both on day 0, so the day
  // must be rounded down.
  EXPECT_FALSE(MakeDateTime(0, 12, 31, 23, 59).IsDateEqual(MakeDateTime(1, 1, 1)));
  // Hours -24 and -1 are one day; truncation would split them into days -1 and 0.
  EXPECT_TRUE(MakeDateTime(0, 12, 31).IsDateEqual(MakeDateTime(0, 12, 31, 23, 59)));
  EXPECT_TRUE(MakeDateTime(-5, 6, 1).IsDateEqual(MakeDateTime(-5, 6, 1, 23, 59)));
}

TEST(DateTimeTest, SpansBetweenDateTimes) {
  const DateTime a = MakeDateTime(2013, 1, 1, 12, 0, 0, 0, 0);
  const DateTime b = MakeDateTime(2013, 1, 1, 12, 0, 0, 0, 1);
  EXPECT_DOUBLE_EQ((b - a).GetTotalMicroSeconds(), 1);
  EXPECT_DOUBLE_EQ((a - b).GetTotalMicroSeconds(), -1);
  EXPECT_EQ(a + (b - a), b);
  EXPECT_EQ(b - (b - a), a);
  // The span is 1 day and 12 hours, so noon on 1 January becomes midnight on 3 January.
  EXPECT_EQ(a + TimeSpan(1, 12, 0, 0, 0, 0), MakeDateTime(2013, 1, 3));
  DateTime moved = a;
  moved -= TimeSpan(0, 0, 0, 0, 0, 1);
  EXPECT_EQ(Fields(moved), "2013-01-01 11:59:59.999999");
  EXPECT_LT(a, b);
  EXPECT_GT(b, a);
}

TEST(DateTimeTest, OverflowThrowsAndKeepsTheValue) {
  const DateTime start = MakeDateTime(2013, 1, 5, 10, 20, 30, 250, 500);
  const char16_t* kOverflow = u"MorLib::DateTime Overflow";
  ExpectOverflow(
      start, [](DateTime& t) { t.SetYear(244002); }, kOverflow);
  // Month 13 carries into year 244002, so the limit applies after the carry and not just to the
  // year passed in.
  ExpectOverflow(
      start, [](DateTime& t) { t.SetDateTime(244001, 13, 1, 0, 0, 0, 0, 0); }, kOverflow);
  // 65535 hours are about 7.5 years. The hour count would still fit in 32 bits here, so calendar
  // setters stop earlier than the stored form does.
  ExpectOverflow(
      start, [](DateTime& t) { t.SetDateTime(244001, 12, 31, 65535, 0, 0, 0, 0); }, kOverflow);
  ExpectOverflow(
      start, [](DateTime& t) { t.SetDate(-244002, 1, 1); }, kOverflow);
  // Day 734872 plus 89000000 days is 2153636928 hours, more than 32 bits hold.
  ExpectOverflow(
      start, [](DateTime& t) { t.CalendarRoll(0, 0, 89'000'000); }, kOverflow);
  ExpectOverflow(
      start, [](DateTime& t) { t.CalendarRoll(241'990, 0, 0); }, kOverflow);
  ExpectOverflow(
      start, [](DateTime& t) { t += TimeSpan(89'000'000, 0, 0, 0, 0, 0); }, kOverflow);
  // The span fits by itself, at 2146200000 hours; it is the difference that runs below the range.
  ExpectOverflow(
      MakeDateTime(-5000, 1, 1), [](DateTime& t) { t -= TimeSpan(89'425'000, 0, 0, 0, 0, 0); }, kOverflow);
  // The 400000 years between the two dates are about 3.5 billion hours. The subtraction throws
  // before anything is added, hence the TimeSpan text.
  ExpectOverflow(
      MakeDateTime(200000, 1, 1), [](DateTime& t) { t += t - MakeDateTime(-200000, 1, 1); },
      u"MorLib::TimeSpan Overflow");
}

TEST(DateTimeTest, CurrentTimeComesFromThePlatformClock) {
  // The clock is given in local time. The bias of -480 minutes is added to reach UTC: 09:07 minus
  // 8 hours is 01:07.
  SimulatedClock clock({2013, 1, 6, 5, 9, 7, 3, 4}, {-480, u"CST"});
  EXPECT_EQ(Fields(DateTime::getCurrentTime()), "2013-01-05 09:07:03.004000");
  EXPECT_EQ(Fields(DateTime::getCurrentUTCTime()), "2013-01-05 01:07:03.004000");
  clock.Advance(1000);
  EXPECT_EQ(Fields(MorLib::TimeService().GetTime()), "2013-01-05 09:07:04.004000");
}

}  // namespace

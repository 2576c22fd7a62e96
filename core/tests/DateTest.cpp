/*
 * Checks calendar arithmetic in its two forms: Date objects, which hold a day that can be read as
 * a day number or as yyyymmdd, and the static Calculate functions, which take and return plain
 * yyyymmdd integers. The two treat awkward input differently. A Date lets a month or day out of
 * range run on into the next period and throws when the year limits are passed, while the integer
 * functions return 0 for dates they reject and keep to month ends.
 */
#include "core/datetime/Date.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "core/base/Exception.h"
#include "core/datetime/Calendar.h"

using MorLib::Date;

namespace {

// The stream operator writes the day number, not yyyymmdd, so streaming is how the tests get at
// it.
std::string DayNumberOf(const Date& date) {
  std::ostringstream out;
  out << date;
  return out.str();
}

// Goes the other way through operator>>, which replaces the default date with the day read.
Date FromDayNumber(int dayNumber) {
  Date date;
  std::istringstream(std::to_string(dayNumber)) >> date;
  return date;
}

// Day 1 is 1 January of year 1, and year 0 exists and is a leap year, so its 31 December is day 0
// with day of year 365. Days of the year count from 0. Days of the week run from 1 for Sunday to 7
// for Saturday: 1 January 2013, a Tuesday, gives 3.
TEST(DateTest, KnownDays) {
  struct Case {
    int year, month, day;
    int dayNumber;
    int dayOfWeek, dayOfYear;
  };
  const Case cases[] = {
      {1, 1, 1, 1, 2, 0},
      {0, 12, 31, 0, 1, 365},
      {0, 12, 30, -1, 7, 364},
      {0, 1, 1, -365, 7, 0},
      {-1, 1, 1, -730, 6, 0},
      {-4, 2, 29, -1767, 5, 59},
      {-2012, 3, 15, -735159, 3, 74},
      {2013, 1, 1, 734869, 3, 0},
      {3200, 3, 1, 1168470, 3, 59},  // 3200 has no 29 February
      {6400, 12, 31, 2337550, 6, 364},
      {86400, 2, 29, 31556620, 5, 59},
      {244000, 11, 30, 89119065, 1, 334},
      {-244001, 1, 1, -89119826, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dayNumber);
    const Date date(c.year, static_cast<unsigned short>(c.month), static_cast<unsigned short>(c.day));
    EXPECT_EQ(DayNumberOf(date), std::to_string(c.dayNumber));
    const Date fromNumber = FromDayNumber(c.dayNumber);
    EXPECT_EQ(fromNumber.GetYear(), c.year);
    EXPECT_EQ(fromNumber.GetMonth(), c.month);
    EXPECT_EQ(fromNumber.GetDay(), c.day);
    EXPECT_EQ(date.GetDayOfWeek(), c.dayOfWeek);
    EXPECT_EQ(date.GetDayOfYear(), c.dayOfYear);
  }
}

// Splitting is the exact inverse of building, day after day, across year 0
// and at the year limits.
TEST(DateTest, SplitInvertsBuildEveryDay) {
  // The last two ranges touch the limits of the supported years. 30 November 244000 is day
  // 89119065, so 31 + 365 days later, at 89119461, comes 31 December 244001. The lower end is 1
  // January -244001.
  const std::pair<int64_t, int64_t> ranges[] = {
      {-800'000, 800'000}, {89'119'461 - 800, 89'119'461}, {-89'119'826, -89'119'826 + 800}};
  for (const auto& [first, last] : ranges) {
    // Starts one day early so that the first day of the range also has a predecessor to be
    // compared with.
    MorLib::Calendar::Fields previous = MorLib::Calendar::Split(first - 1);
    for (int64_t n = first; n <= last; ++n) {
      const MorLib::Calendar::Fields f = MorLib::Calendar::Split(n);
      const bool nextDay = f.year == previous.year && f.month == previous.month && f.day == previous.day + 1;
      const bool nextMonth = f.day == 1 && ((f.year == previous.year && f.month == previous.month + 1) ||
                                            (f.year == previous.year + 1 && f.month == 1 && previous.month == 12));
      // Each step must either add one day or begin the following month at day 1. The round trip
      // alone would miss an error that Split and DayNumber share. ASSERT stops at the first bad
      // day instead of reporting a million.
      ASSERT_TRUE(nextDay || nextMonth) << n;
      ASSERT_EQ(MorLib::Calendar::DayNumber(f.year, f.month, f.day), n);
      previous = f;
    }
  }
}

TEST(DateTest, LeapYears) {
  struct Case {
    int year;
    int leap;
  };
  // Beyond the usual 4, 100 and 400 rules, multiples of 3200 are not leap years unless 86400
  // divides them too. The sign of the year makes no difference.
  const Case cases[] = {{1900, 0},  {2000, 1}, {2012, 1}, {2013, 0}, {2100, 0}, {3200, 0},  {6400, 0},
                        {86400, 1}, {0, 1},    {-4, 1},   {-100, 0}, {-400, 1}, {-3200, 0}, {-86400, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(Date::IsLeapYear(c.year), c.leap) << c.year;

  struct Count {
    int year;
    int leapYears;
  };
  // For positive years this counts the leap years from 1 up to the year: 3200 gives 800 - 32 + 8 -
  // 1 = 775. Negative years count back through year 0 with a minus sign, so -5 gives -2, for years
  // 0 and -4.
  const Count counts[] = {{0, 0}, {4, 1}, {100, 24}, {400, 97}, {3200, 775}, {-1, -1}, {-5, -2}};
  for (const Count& c : counts)
    EXPECT_EQ(Date::CalculateLeapYear(c.year), c.leapYears) << c.year;
}

// Excess months and days carry over instead of being refused or clipped. 31 February 2013 is three
// days past the 28th, hence 3 March. Day 400 of January 2013 is 35 days beyond that year's 365,
// hence 4 February 2014.
TEST(DateTest, FieldsOutOfRangeRunOn) {
  struct Case {
    int from;
    void (*edit)(Date&);
    int to;
  };
  const Case cases[] = {
      {20130231, nullptr, 20130303},
      {20130001, nullptr, 20121201},  // month 0: December before
      {20131301, nullptr, 20140101},
      {20132501, nullptr, 20150101},
      {20130100, nullptr, 20121231},  // day 0: the day before
      {-20120315, nullptr, -20120315},
      {20130101, [](Date& d) { d.SetDate(2013, 1, 400); }, 20140204},
      {20130131, [](Date& d) { d.SetMonth(2); }, 20130303},
      {20120229, [](Date& d) { d.SetYear(2013); }, 20130301},
      {20130215, [](Date& d) { d.SetDay(31); }, 20130303},
      {20130101, [](Date& d) { d.SetInt(-20120315); }, -20120315},
      {20130101, [](Date& d) { d = Date(); }, 10101},
  };
  for (const Case& c : cases) {
    Date date(c.from);
    // Rows without an edit test the constructor's own handling of the integer.
    if (c.edit)
      c.edit(date);
    EXPECT_EQ(date.GetInt(), c.to) << c.from;
  }
}

TEST(DateTest, SignedFormsOfNegativeYears) {
  const Date date(-20120315);
  EXPECT_EQ(date.GetYear(), -2012);
  EXPECT_EQ(date.GetMonth(), 3);
  EXPECT_EQ(date.GetDay(), 15);
  EXPECT_EQ(date.GetInt(), -20120315);
  // GetInt puts the sign on the whole number, but GetDate adds month and day to the signed year:
  // -20120000 + 315 = -20119685.
  EXPECT_EQ(date.GetDate(), -2012 * 10000 + 315);
  EXPECT_EQ(Date(1231).GetInt(), 1231);
}

TEST(DateTest, OverflowThrowsAndKeepsTheValue) {
  // The limit applies to the date after carrying over: day 400 of December 244000 passes that
  // month's 31 days and the next year's 365, ending four days into 244002. In the last row the
  // month step alone would fit, so the failing day step must not leave the month changed.
  const std::function<void(Date&)> operations[] = {
      [](Date& d) { d.SetYear(244002); },
      [](Date& d) { d.SetYear(-244002); },
      [](Date& d) { d.SetDate(244001, 13, 1); },
      [](Date& d) { d.BuildDay(244000, 12, 400); },
      [](Date& d) { d.CalendarRoll(0, 0, 89'000'000); },
      [](Date& d) { d.CalendarRoll(-246'015, 0, 0); },
      [](Date& d) { d.CalendarRoll(0, 12 * 241'990, 0); },
      [](Date& d) { d.CalendarRoll(0, 1, 89'000'000); },
  };
  for (size_t i = 0; i < std::size(operations); ++i) {
    SCOPED_TRACE(i);
    Date date(20120229);
    try {
      operations[i](date);
      ADD_FAILURE() << "no exception";
    } catch (const MorLib::Exception& e) {
      EXPECT_EQ(e.GetErrorMessage(), u"[Error]MorLib::Date Overflow");
    }
    EXPECT_EQ(date.GetInt(), 20120229);
  }
  // Dates at or near the two limits must still be accepted.
  EXPECT_NO_THROW(Date(244000, 11, 30));
  EXPECT_NO_THROW(Date(-244001, 1, 1));
}

TEST(DateTest, CalendarRoll) {
  struct Case {
    int from;
    int years, months, days;
    int to;
  };
  // Years and months move first and any excess days run on, then the days are added: 15 January
  // 2013 plus a month is 15 February, and 15 days back is 31 January. A month after 31 January is
  // 3 March, not the end of February.
  const Case cases[] = {
      {20130131, 0, 1, 0, 20130303},  {20130115, 0, -1, 0, 20121215},  {20120229, 1, 0, 0, 20130301},
      {20130115, 0, 0, 20, 20130204}, {20130115, 0, -13, 0, 20111215}, {20130115, 0, 1, -15, 20130131},
      {20130115, -1, 0, 0, 20120115}, {20130115, 0, 0, -15, 20121231}, {10101, -1, 0, 0, 10101 - 10000},
  };
  for (const Case& c : cases) {
    Date date(c.from);
    date.CalendarRoll(c.years, c.months, c.days);
    EXPECT_EQ(date.GetInt(), c.to) << c.from << " " << c.years << " " << c.months << " " << c.days;
  }
}

TEST(DateTest, WeeksOfTheYear) {
  struct Case {
    int yyyymmdd;
    int monday, sunday;
  };
  // Days before the year's first Monday, or first Sunday, fall in week 0. 6 January 2013 is a
  // Sunday, so it opens Sunday week 1 while the Monday count is still 0.
  const Case cases[] = {{20130101, 0, 0}, {20130105, 0, 0},   {20130106, 0, 1},
                        {20130107, 1, 1}, {20121231, 53, 53}, {20120101, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yyyymmdd);
    const Date date(c.yyyymmdd);
    EXPECT_EQ(date.GetWeekOfYear_Monday(), c.monday);
    EXPECT_EQ(date.GetWeekOfYear_Sunday(), c.sunday);
    const auto month = static_cast<unsigned char>(date.GetMonth());
    const auto day = static_cast<unsigned char>(date.GetDay());
    EXPECT_EQ(Date::GetWeekOfYear_Monday(date.GetYear(), month, day), c.monday);
    EXPECT_EQ(Date::GetWeekOfYear_Sunday(date.GetYear(), month, day), c.sunday);
  }
  EXPECT_EQ(Date::GetDayOfWeek(2013, 1, 1), 3);
  EXPECT_EQ(Date::GetDayOfYear(2012, 12, 31), 365);
  EXPECT_EQ(Date::GetDayOfYear(2013, 0, 31), 365);  // month 0: December 2012
}

TEST(DateTest, ComparesAndStreamsTheDayNumber) {
  const Date a(20130101), b(20130102);
  EXPECT_TRUE(a < b && a <= b && b > a && b >= a && a != b);
  EXPECT_TRUE(a.IsDateEqual(Date(2013, 1, 1)));
  EXPECT_EQ(DayNumberOf(a), "734869");
  EXPECT_EQ(FromDayNumber(734869), a);
}

TEST(DateCalculateTest, PeriodEnds) {
  struct Case {
    int (*calculate)(int);
    int from, to;
  };
  // These functions do not carry over: month 13 or month 0 gives 0.
  const Case cases[] = {
      {Date::CalculateEndOfMonth, 20120210, 20120229},    {Date::CalculateEndOfMonth, 20130210, 20130228},
      {Date::CalculateEndOfMonth, 21000215, 21000228},    {Date::CalculateEndOfMonth, 20121105, 20121130},
      {Date::CalculateEndOfMonth, 20121305, 0},           {Date::CalculateEndOfQuarter, 20121105, 20121231},
      {Date::CalculateEndOfQuarter, 20120215, 20120331},  {Date::CalculateEndOfQuarter, 20120401, 20120630},
      {Date::CalculateEndOfQuarter, 20120930, 20120930},  {Date::CalculateEndOfQuarter, 20121305, 0},
      {Date::CalculateEndOfQuarter, 20120005, 0},         {Date::CalculateEndOfHalfYear, 20120315, 20120630},
      {Date::CalculateEndOfHalfYear, 20120715, 20121231}, {Date::CalculateEndOfHalfYear, 20121305, 0},
      {Date::CalculateEndOfYear, 20120315, 20121231},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.calculate(c.from), c.to) << c.from;
}

TEST(DateCalculateTest, OffsetMonthsKeepsMonthEnds) {
  struct Case {
    int from, months, to;
  };
  // A month end maps to a month end, so 28 February 2013 becomes 31 March, while 28 February 2012,
  // in a leap year, stays on the 28th. A day the target month lacks is cut back to its last.
  const Case cases[] = {
      {20130131, 1, 20130228},  {20130228, 1, 20130331},   {20120229, 1, 20120331},   {20120228, 1, 20120328},
      {20120430, 1, 20120531},  {20120331, 1, 20120430},   {20120630, 6, 20121231},   {20120131, 1, 20120229},
      {20121231, 2, 20130228},  {20130115, -1, 20121215},  {20130115, 12, 20140115},  {20130115, -12, 20120115},
      {20130115, 25, 20150215}, {20130115, -25, 20101215}, {20130430, -14, 20120229}, {20130415, 0, 20130415},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Date::CalculateDateOffsetMonths(c.from, c.months), c.to) << c.from << " " << c.months;
}

TEST(DateCalculateTest, OffsetYearsDaysAndSpans) {
  // Clips to 28 February, where CalendarRoll runs on to 1 March.
  EXPECT_EQ(Date::CalculateDateOffsetYears(20120229, 1), 20130228);
  EXPECT_EQ(Date::CalculateDateOffsetYears(20120229, 4), 20160229);
  EXPECT_EQ(Date::CalculateDateOffsetYears(20130315, -13), 20000315);

  struct Case {
    int from, days, to;
  };
  // The result is 0 when the start is not a real date or the step leaves the range from 1 January
  // of year 100 to 31 December 9999.
  const Case days[] = {
      {20121231, 1, 20130101}, {20130301, -1, 20130228}, {20000228, 1, 20000229}, {32000228, 1, 32000229},
      {20130230, 1, 0},        {99991231, 1, 0},         {1000101, -1, 0},        {20130101, 0, 20130101},
  };
  for (const Case& c : days)
    EXPECT_EQ(Date::CalculateDateOffsetDays(c.from, c.days), c.to) << c.from << " " << c.days;

  // Years, then months (28 February 2013 is a month end), then days.
  EXPECT_EQ(Date::CalculateDateOffset(20120229, 1, 1, 1), 20130401);
  EXPECT_EQ(Date::CalculateDateOffset(20120229, 0, 0, 0), 20120229);

  // Both end days count, so a single day spans 1. A reversed span or an impossible date gives 0.
  EXPECT_EQ(Date::CalculateSpanDays(20130101, 20130131), 31);
  EXPECT_EQ(Date::CalculateSpanDays(20130131, 20130101), 0);
  EXPECT_EQ(Date::CalculateSpanDays(20130101, 20130101), 1);
  EXPECT_EQ(Date::CalculateSpanDays(20121231, 20130101), 2);
  EXPECT_EQ(Date::CalculateSpanDays(20130101, 20130230), 0);
}

TEST(DateCalculateTest, FridayOfTheWeek) {
  struct Case {
    int from, friday;
  };
  // The week runs from Saturday to Friday: Friday 4 January 2013 maps to itself, and the Saturday
  // after it moves on to the 11th.
  const Case cases[] = {
      {20130104, 20130104}, {20130105, 20130111}, {20130106, 20130111}, {20130103, 20130104}, {20121229, 20130104}};
  for (const Case& c : cases)
    EXPECT_EQ(Date::CalculateFridayOfWeek(c.from), c.friday) << c.from;
}

}  // namespace

/*
 * Checks the conversions between DateTime and the platform's time types in both directions, by
 * comparing either the stored pair (hours since year one, microseconds within the hour) or the
 * calendar fields. A source beyond the range of DateTime must throw the overflow error and leave
 * the target as it was. Results with a narrower range behave differently: FILETIME and SYSTEMTIME
 * stop at a limit value, while COleDateTime comes back with the invalid status.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/datetime/DateTime.h"
#include "core/datetime/TimeSpan.h"
#include "core/tests/DateTimeTestUtil.h"

using MorLib::DateTime;
using namespace MorLib::Testing;

namespace {

constexpr const char16_t* kOverflow = u"MorLib::DateTime Overflow";

TEST(DateTimeConvertTest, CTimeBothWays) {
  struct Case {
    int64_t seconds;
    const char* stored;
    const char* fields;
  };
  // 1357376823 seconds are 377049 whole hours and 423 seconds, and 17259888 + 377049 = 17636937.
  // Negative seconds round down to the hour, so -1 gives hour 17259887 plus 3599 seconds. The last
  // two rows are the outermost seconds accepted.
  const Case cases[] = {
      {0, "17259888 0", "1970-01-01 00:00:00.000000"},
      {-1, "17259887 3599000000", "1969-12-31 23:59:59.000000"},
      {-3600, "17259887 0", "1969-12-31 23:00:00.000000"},
      {1357376823, "17636937 423000000", "2013-01-05 09:07:03.000000"},
      {7'668'805'532'399, "2147483646 3599000000", nullptr},
      {-7'793'076'729'599, "-2147483648 1000000", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    const DateTime time(c.seconds);
    EXPECT_EQ(Stored(time), c.stored);
    if (c.fields) {
      EXPECT_EQ(Fields(time), c.fields);
    }
    EXPECT_EQ(static_cast<int64_t>(time), c.seconds);
    EXPECT_EQ(DateTime(CTime(c.seconds)), time);
    EXPECT_EQ(static_cast<CTime>(time).GetTime(), c.seconds);
  }
  // One second past the table's upper row would start hour 2147483647, which is refused.
  ExpectOverflow(
      DateTime(), [](DateTime& t) { t = int64_t{7'668'805'532'400}; }, kOverflow);
  // This second falls exactly on hour -2147483648 with 0 microseconds; the range starts after it.
  ExpectOverflow(
      DateTime(), [](DateTime& t) { t = int64_t{-7'793'076'729'600}; }, kOverflow);
  ExpectOverflow(
      DateTime(), [](DateTime& t) { t = CTime(std::numeric_limits<int64_t>::min()); }, kOverflow);
}

TEST(DateTimeConvertTest, TimevalBothWays) {
  struct Case {
    timeval from;
    const char* fields;
    timeval to;
  };
  // On input tv_usec may be negative or exceed a million: 1 s and 2500000 us make 3.5 s. On output
  // the seconds are cut toward zero and both parts share the sign, so -1.75 s comes back as {-1,
  // -750000} although it was given as {-2, 250000}.
  const Case cases[] = {
      {{0, 0}, "1970-01-01 00:00:00.000000", {0, 0}},
      {{0, -1}, "1969-12-31 23:59:59.999999", {0, -1}},
      {{1, 2'500'000}, "1970-01-01 00:00:03.500000", {3, 500000}},
      {{-2, 250'000}, "1969-12-31 23:59:58.250000", {-1, -750000}},
      // Linux keeps 64-bit seconds: no year-2038 limit.
      {{4'102'444'800, 7}, "2100-01-01 00:00:00.000007", {4'102'444'800, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    const DateTime time(c.from);
    EXPECT_EQ(Fields(time), c.fields);
    const timeval back = time;
    EXPECT_EQ(back.tv_sec, c.to.tv_sec);
    EXPECT_EQ(back.tv_usec, c.to.tv_usec);
  }
  // In the second value the microseconds carry one more second into the largest time_t, so the
  // carry itself must be caught as an overflow.
  for (const timeval far : {timeval{8'000'000'000'000, 0}, timeval{std::numeric_limits<time_t>::max(), 1'000'000}})
    ExpectOverflow(DateTime(), [&](DateTime& t) { t = far; }, kOverflow);
}

TEST(DateTimeConvertTest, FileTimeBothWays) {
  EXPECT_EQ(Stored(DateTime(MakeFileTime(0))), "14025312 0");
  // Ten ticks of 100 ns make a microsecond, so the last 5 ticks are dropped on the way in.
  const DateTime time(MakeFileTime(130018504230040005ULL));
  EXPECT_EQ(Fields(time), "2013-01-05 09:07:03.004000");
  EXPECT_EQ(FileTimeTicks(time), 130018504230040000ULL);
  EXPECT_EQ(FileTimeTicks(DateTime(MakeFileTime(UINT64_MAX))), UINT64_MAX / 10 * 10);

  // One microsecond before 1601, where FILETIME starts: earlier times give 0 ticks.
  EXPECT_EQ(FileTimeTicks(FromStored("14025311 3599999999")), 0u);
  EXPECT_EQ(FileTimeTicks(FromStored("-5 0")), 0u);
  // Beyond 64-bit ticks every bit is set.
  EXPECT_EQ(FileTimeTicks(FromStored("526434870 0")), UINT64_MAX);
  // UINT64_MAX ticks are about 512409557.6 hours. With the 14025312 hours up to 1601 that is
  // 526434869.6, so 526434870 above is the first whole hour beyond.
  EXPECT_EQ(FileTimeTicks(FromStored("2000000000 0")), UINT64_MAX);
}

TEST(DateTimeConvertTest, SystemTimeBothWays) {
  const DateTime time(SYSTEMTIME{2013, 1, 3, 5, 9, 7, 3, 4});  // the weekday field is not read
  EXPECT_EQ(Fields(time), "2013-01-05 09:07:03.004000");
  const SYSTEMTIME back = time;
  EXPECT_EQ(back.wDayOfWeek, 6);
  EXPECT_EQ(back.wMilliseconds, 4);

  // Hour -1 lies in year 0, which comes back as year 1 with its first weekday, a Monday.
  const SYSTEMTIME early = FromStored("-1 0");
  EXPECT_EQ(early.wYear, 1);
  EXPECT_EQ(early.wDayOfWeek, 1);
  // This value and the one a microsecond earlier, below, lie on the two sides of the limit. The
  // earlier one still converts field by field (2170954136 us are 36 min 10.954 s); this one gives
  // the end of year 65535.
  const SYSTEMTIME late = FromStored("529833941 2170954137");
  EXPECT_EQ(late.wYear, 65535);
  EXPECT_EQ(late.wMonth, 12);
  EXPECT_EQ(late.wDay, 31);
  EXPECT_EQ(late.wMilliseconds, 999);
  EXPECT_EQ(late.wDayOfWeek, 0);
  const SYSTEMTIME last = FromStored("529833941 2170954136");
  EXPECT_EQ(last.wYear, 60444);
  EXPECT_EQ(last.wSecond, 10);
  EXPECT_EQ(last.wMilliseconds, 954);
}

TEST(DateTimeConvertTest, TmBothWays) {
  const tm time = DateTime(SYSTEMTIME{2013, 1, 0, 5, 9, 7, 3, 4});
  EXPECT_EQ(time.tm_year, 113);
  EXPECT_EQ(time.tm_mon, 0);
  EXPECT_EQ(time.tm_mday, 5);
  EXPECT_EQ(time.tm_hour, 9);
  EXPECT_EQ(time.tm_min, 7);
  EXPECT_EQ(time.tm_sec, 3);
  EXPECT_EQ(time.tm_wday, 6);
  EXPECT_EQ(time.tm_yday, 4);
  EXPECT_EQ(time.tm_isdst, 0);

  // tm_year counts from 1900 and tm_yday from 0, so 113 and 4 mean 5 January 2013.
  tm fields{};
  fields.tm_year = 113;
  fields.tm_yday = 4;
  fields.tm_mon = 7;  // not read: the day of the year decides
  fields.tm_mday = 20;
  fields.tm_hour = 9;
  fields.tm_min = 7;
  fields.tm_sec = 3;
  EXPECT_EQ(Fields(DateTime(fields)), "2013-01-05 09:07:03.000000");

  fields.tm_year = 244002 - 1900;
  ExpectOverflow(
      DateTime(), [&](DateTime& t) { t = fields; }, kOverflow);
}

TEST(DateTimeConvertTest, OleDateTimeBothWays) {
  // OLE day 41275 is 2013-01-01, hour 17636832, and the half day adds 12 hours.
  EXPECT_EQ(Stored(DateTime(COleDateTime(41275.5))), "17636844 0");
  EXPECT_DOUBLE_EQ(static_cast<COleDateTime>(DateTime(20130101)).m_dt, 41275.0);

  // Before 30 December 1899 the OLE fraction still runs forward from midnight.
  const COleDateTime before1900(1899, 12, 29, 6, 0, 0);
  const DateTime time(before1900);
  EXPECT_EQ(Fields(time), "1899-12-29 06:00:00.000000");
  const COleDateTime back = time;
  EXPECT_EQ(back, before1900);
  // Day -1 plus a quarter day forward, written as -1 - 0.25. Reading it as a plain number would
  // give 18:00 on 28 December.
  EXPECT_DOUBLE_EQ(back.m_dt, -1.25);

  COleDateTime invalid(2013, 1, 1, 0, 0, 0);
  invalid.SetStatus(COleDateTime::invalid);
  EXPECT_EQ(Stored(DateTime(invalid)), "0 0");
  // The year is 10010, and OLE dates end with 9999.
  EXPECT_EQ(static_cast<COleDateTime>(DateTime(100100101)).GetStatus(), COleDateTime::invalid);

  COleDateTime far;
  // OLE day 0 is day 693593 from year one. 88784893 + 693593 = 89478486 days, or 2147483664 hours,
  // just above the 32-bit range.
  far.m_dt = 88'784'893;
  ExpectOverflow(
      DateTime(), [&](DateTime& t) { t = far; }, kOverflow);
  // The mirror case: -90172079 + 693593 = -89478486 days, or -2147483664 hours.
  far.m_dt = -90'172'079;
  ExpectOverflow(
      DateTime(), [&](DateTime& t) { t = far; }, kOverflow);
}

}  // namespace

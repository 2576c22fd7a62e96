#include "platform/base/COleDateTime.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// The status values are written to files.
static_assert(COleDateTime::valid == 0 && COleDateTime::invalid == 1 && COleDateTime::null == 2);

constexpr double kSecond = 1.0 / 86400;

COleDateTime WithStatus(double dt, COleDateTime::DateTimeStatus status) {
  COleDateTime value(dt);
  value.SetStatus(status);
  return value;
}

struct KnownDate {
  int year, month, day, hour, minute, second;
  double dt;
  int dayOfWeek, dayOfYear;
};

void ExpectFields(const COleDateTime& dt, int year, int month, int day, int hour, int minute, int second) {
  EXPECT_EQ(dt.GetYear(), year);
  EXPECT_EQ(dt.GetMonth(), month);
  EXPECT_EQ(dt.GetDay(), day);
  EXPECT_EQ(dt.GetHour(), hour);
  EXPECT_EQ(dt.GetMinute(), minute);
  EXPECT_EQ(dt.GetSecond(), second);
}

const KnownDate kKnownDates[] = {
    {1899, 12, 30, 0, 0, 0, 0.0, 7, 364},
    {1900, 1, 1, 0, 0, 0, 2.0, 2, 1},
    {1900, 3, 1, 0, 0, 0, 61.0, 5, 60},  // 1900 has no 29 February
    {2000, 2, 29, 0, 0, 0, 36585.0, 3, 60},
    {2024, 12, 31, 18, 0, 0, 45657.75, 3, 366},
    {1899, 12, 29, 6, 0, 0, -1.25, 6, 363},
    {1752, 9, 14, 12, 0, 0, -53797.5, 5, 258},
    {1600, 2, 29, 0, 0, 0, -109512.0, 3, 60},
    {100, 1, 1, 0, 0, 0, -657434.0, 6, 1},
    {100, 1, 1, 23, 59, 59, -657434.0 - 86399 * kSecond, 6, 1},
    {9999, 12, 31, 0, 0, 0, 2958465.0, 6, 365},
    {9999, 12, 31, 23, 59, 59, 2958465.0 + 86399 * kSecond, 6, 365},
};

TEST(COleDateTimeTest, FieldsGiveKnownDayCounts) {
  for (const KnownDate& c : kKnownDates) {
    SCOPED_TRACE(c.dt);
    COleDateTime dt(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(dt.GetStatus(), COleDateTime::valid);
    EXPECT_DOUBLE_EQ(dt.m_dt, c.dt);
  }
}

TEST(COleDateTimeTest, DayCountsGiveKnownFields) {
  for (const KnownDate& c : kKnownDates) {
    SCOPED_TRACE(c.dt);
    COleDateTime dt(c.dt);
    ASSERT_EQ(dt.GetStatus(), COleDateTime::valid);
    ExpectFields(dt, c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(dt.GetDayOfWeek(), c.dayOfWeek);
    EXPECT_EQ(dt.GetDayOfYear(), c.dayOfYear);
  }
}

TEST(COleDateTimeTest, SetDateAndSetTimeFillTheOtherHalf) {
  COleDateTime dt(2000, 2, 29, 12, 0, 0);
  EXPECT_EQ(dt.SetTime(6, 0, 0), 0);
  EXPECT_DOUBLE_EQ(dt.m_dt, 0.25);
  EXPECT_EQ(dt.SetDate(2000, 2, 29), 0);
  EXPECT_DOUBLE_EQ(dt.m_dt, 36585.0);
  EXPECT_EQ(dt.GetHour(), 0);
}

TEST(COleDateTimeTest, OutOfRangeFieldsGiveInvalid) {
  struct Case {
    int year, month, day, hour, minute, second;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},         {2001, 2, 29, 0, 0, 0},   {1900, 2, 29, 0, 0, 0},
      {2000, 4, 31, 0, 0, 0},     {2000, 1, 32, 0, 0, 0},   {2000, 1, 0, 0, 0, 0},
      {2000, 0, 1, 0, 0, 0},      {2000, 13, 1, 0, 0, 0},   {99, 12, 31, 23, 59, 59},
      {10000, 1, 1, 0, 0, 0},     {2000, 1, 1, 24, 0, 0},   {2000, 1, 1, 0, 60, 0},
      {2000, 1, 1, 0, 0, 60},     {2000, 1, 1, -1, 0, 0},   {2000, 1, 1, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << '-' << c.day << ' ' << c.hour
                                    << ':' << c.minute << ':' << c.second);
    const COleDateTime constructed(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(constructed.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(constructed.m_dt, 0.0);
    EXPECT_EQ(constructed.GetYear(), -1);
    EXPECT_EQ(constructed.GetDayOfWeek(), -1);

    COleDateTime set(36585.5);
    EXPECT_EQ(set.SetDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second), 1);
    EXPECT_EQ(set.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(set.m_dt, 0.0);
  }

  COleDateTime dt;
  EXPECT_EQ(dt.SetDate(2001, 2, 29), 1);
  EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(dt.SetTime(24, 0, 0), 1);
  EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTimeTest, DayCountOutsideTheRangeIsInvalid) {
  const struct {
    double dt;
    bool valid;
  } cases[] = {
      {-657434.0, true},
      {-657434.5, true},  // 1 January 100 12:00
      {-657435.0, false},
      {2958465.0 + 86399.4 * kSecond, true},
      {2958465.0 + 86399.5 * kSecond, false},  // rounds into the year 10000
      {2958466.0, false},
      {std::numeric_limits<double>::quiet_NaN(), false},
      {std::numeric_limits<double>::infinity(), false},
      {-std::numeric_limits<double>::infinity(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dt);
    const COleDateTime dt(c.dt);
    EXPECT_EQ(dt.GetStatus(), c.valid ? COleDateTime::valid : COleDateTime::invalid);
    EXPECT_EQ(dt.GetYear() != -1, c.valid);
  }
}

TEST(COleDateTimeTest, FieldsRoundToTheNearestSecond) {
  const struct {
    double dt;
    int year, month, day, hour, minute, second;
  } cases[] = {
      {36585.0 + 86399.5 * kSecond, 2000, 3, 1, 0, 0, 0},
      {36585.0 + 86399.49 * kSecond, 2000, 2, 29, 23, 59, 59},
      {36585.0 + 0.4 * kSecond, 2000, 2, 29, 0, 0, 0},
      {-1.0 - 86399.5 * kSecond, 1899, 12, 30, 0, 0, 0},  // just before day 0
      {-2.0 - 86399.5 * kSecond, 1899, 12, 29, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dt);
    ExpectFields(COleDateTime(c.dt), c.year, c.month, c.day, c.hour, c.minute, c.second);
  }
}

TEST(COleDateTimeTest, NonValidStatusHidesTheFields) {
  const COleDateTime values[] = {
      WithStatus(36585.0, COleDateTime::null),
      WithStatus(36585.0, COleDateTime::invalid),
      WithStatus(1e9, COleDateTime::valid),  // status says valid, value is out of range
  };
  for (const COleDateTime& dt : values) {
    SCOPED_TRACE(dt.m_status);
    EXPECT_EQ(dt.GetYear(), -1);
    EXPECT_EQ(dt.GetMonth(), -1);
    EXPECT_EQ(dt.GetDay(), -1);
    EXPECT_EQ(dt.GetHour(), -1);
    EXPECT_EQ(dt.GetMinute(), -1);
    EXPECT_EQ(dt.GetSecond(), -1);
    EXPECT_EQ(dt.GetDayOfWeek(), -1);
    EXPECT_EQ(dt.GetDayOfYear(), -1);
  }
}

TEST(COleDateTimeTest, EqualityAllowsHalfASecondAndFollowsStatus) {
  const struct {
    COleDateTime a, b;
    bool equal;
  } cases[] = {
      {COleDateTime(36585.0), COleDateTime(36585.0 + 0.4 * kSecond), true},
      {COleDateTime(36585.0), COleDateTime(36585.0 - 0.4 * kSecond), true},
      {COleDateTime(36585.0), COleDateTime(36585.0 + 0.6 * kSecond), false},
      // 0.4 s before day 0 is written -1.99999...; the raw values are two days apart.
      {COleDateTime(0.0), COleDateTime(-1.0 - 86399.6 * kSecond), true},
      {COleDateTime(-1.25), COleDateTime(-0.75), false},
      {COleDateTime(-0.25), COleDateTime(0.25), true},  // both 30 December 1899 06:00
      {WithStatus(1.0, COleDateTime::null), WithStatus(2.0, COleDateTime::null), true},
      {WithStatus(1.0, COleDateTime::invalid), WithStatus(1.0, COleDateTime::invalid), false},
      {COleDateTime(1.0), WithStatus(1.0, COleDateTime::null), false},
      {COleDateTime(1.0), WithStatus(1.0, COleDateTime::invalid), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.m_dt << '/' << c.a.m_status << " vs " << c.b.m_dt << '/'
                                    << c.b.m_status);
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.b == c.a, c.equal);
    EXPECT_EQ(c.a != c.b, !c.equal);
  }
}

TEST(COleDateTimeTest, OrderingFollowsTimeAcrossDayZero) {
  // Ascending in time; the raw doubles before day 0 are not.
  const std::vector<double> ascending = {-657434.0, -2.0, -2.5, -1.0, -1.25, -1.75, 0.0, 0.25, 36585.0};
  for (size_t i = 0; i < ascending.size(); ++i) {
    for (size_t j = i + 1; j < ascending.size(); ++j) {
      SCOPED_TRACE(testing::Message() << ascending[i] << " before " << ascending[j]);
      const COleDateTime earlier(ascending[i]), later(ascending[j]);
      EXPECT_TRUE(earlier < later);
      EXPECT_TRUE(earlier <= later);
      EXPECT_TRUE(later > earlier);
      EXPECT_TRUE(later >= earlier);
      EXPECT_FALSE(later < earlier);
      EXPECT_FALSE(earlier >= later);
    }
  }
}

TEST(COleDateTimeTest, OrderingWithANonValidOperandIsFalse) {
  const COleDateTime valid(1.0);
  const COleDateTime others[] = {WithStatus(0.0, COleDateTime::null), WithStatus(0.0, COleDateTime::invalid)};
  for (const COleDateTime& other : others) {
    SCOPED_TRACE(other.m_status);
    EXPECT_FALSE(valid < other);
    EXPECT_FALSE(valid > other);
    EXPECT_FALSE(valid <= other);
    EXPECT_FALSE(valid >= other);
    EXPECT_FALSE(other <= other);
  }
}

TEST(COleDateTimeTest, FormatMasks) {
  const COleDateTime saturday(2009, 3, 7, 5, 4, 3);
  const struct {
    COleDateTime dt;
    const char16_t* mask;
    const char16_t* expected;
  } cases[] = {
      {saturday, u"%Y-%m-%d %H:%M:%S", u"2009-03-07 05:04:03"},
      {saturday, u"%#Y/%#m/%#d %#H:%#M:%#S", u"2009/3/7 5:4:3"},
      {saturday, u"%y %j %#j %w", u"09 066 66 6"},
      {saturday, u"%a %A %b %B %#a", u"Sat Saturday Mar March Sat"},
      {saturday, u"%Y年%m月%d日", u"2009年03月07日"},
      {saturday, u"100%% %Q %#", u"100% %Q %#"},
      {saturday, u"", u""},
      {COleDateTime(2009, 3, 7, 0, 30, 0), u"%I:%M %p", u"12:30 AM"},
      {COleDateTime(2009, 3, 7, 12, 0, 0), u"%I:%M %p", u"12:00 PM"},
      {COleDateTime(2009, 3, 7, 13, 5, 0), u"%I:%M %p %#I", u"01:05 PM 1"},
      {COleDateTime(100, 1, 1, 0, 0, 0), u"%Y %y %#Y %a", u"0100 00 100 Fri"},
      {COleDateTime(2024, 12, 31, 0, 0, 0), u"%j %B", u"366 December"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.dt.Format(c.mask).Str(), c.expected) << "mask " << testing::PrintToString(std::u16string(c.mask));
  }
}

TEST(COleDateTimeTest, FormatDefaultAndNonValidValues) {
  const struct {
    COleDateTime dt;
    const char16_t* expected;
  } cases[] = {
      {COleDateTime(2009, 3, 7, 5, 4, 3), u"2009-03-07 05:04:03"},
      {COleDateTime(2009, 3, 7, 0, 0, 0), u"2009-03-07"},
      {COleDateTime(39879.0 + 0.4 * kSecond), u"2009-03-07"},
      {WithStatus(39879.0, COleDateTime::null), u""},
      {WithStatus(39879.0, COleDateTime::invalid), u"Invalid DateTime"},
      {WithStatus(1e9, COleDateTime::valid), u"Invalid DateTime"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dt.m_dt << '/' << c.dt.m_status);
    EXPECT_EQ(c.dt.Format().Str(), c.expected);
    if (c.dt.GetStatus() != COleDateTime::valid) {
      EXPECT_EQ(c.dt.Format(u"%Y").Str(), c.expected);
    }
  }
}

}  // namespace

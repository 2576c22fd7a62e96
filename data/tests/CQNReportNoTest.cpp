#include "data/dictionary/CQNReportNo.h"

#include <gtest/gtest.h>

#include "platform/base/SimulatedClock.h"

namespace Qn::Data {
namespace {

TEST(CQNReportNoTest, TodaysPeriodIsTheLatestEndedOne) {
  // The month-and-day table: a period counts from its own last day on.
  const struct {
    WORD year, month, day;
    int32_t periodYear, kind;
  } cases[] = {
      {2014, 1, 1, 2013, 4},   {2014, 2, 28, 2013, 4},  {2014, 3, 30, 2013, 4},  {2014, 3, 31, 2014, 1},
      {2014, 4, 1, 2014, 1},   {2014, 5, 31, 2014, 1},  {2014, 6, 29, 2014, 1},  {2014, 6, 30, 2014, 2},
      {2014, 7, 1, 2014, 2},   {2014, 8, 31, 2014, 2},  {2014, 9, 29, 2014, 2},  {2014, 9, 30, 2014, 3},
      {2014, 10, 1, 2014, 3},  {2014, 11, 30, 2014, 3}, {2014, 12, 30, 2014, 3}, {2014, 12, 31, 2014, 4},
      {2016, 2, 29, 2015, 4},
  };
  for (const auto& c : cases) {
    SimulatedClock clock({c.year, c.month, 0, c.day, 23, 59, 59, 0});
    const CQNReportNo period;
    EXPECT_EQ(period.GetYear(), c.periodYear) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(period.GetKind(), c.kind) << c.year << "-" << c.month << "-" << c.day;
  }
}

// A clock whose local time is no calendar date.
struct BrokenClock final : Clock {
  uint64_t UtcFileTime() const override { return 0; }
  SYSTEMTIME LocalTime() const override { return {2014, 13, 0, 40, 0, 0, 0, 0}; }
  uint64_t Milliseconds() const override { return 0; }
  int64_t PerformanceCounter() const override { return 0; }
  int64_t PerformanceFrequency() const override { return 0; }
  TimeZoneInfo TimeZone() const override { return {}; }
};

TEST(CQNReportNoTest, NoDateTodayGivesNoPeriod) {
  BrokenClock broken;
  SetClock(&broken);
  const CQNReportNo period;
  SetClock(nullptr);
  EXPECT_EQ(period.GetYear(), -1);
  EXPECT_EQ(period.GetKind(), 0);
  EXPECT_EQ(period.GetReportName(), CString());
  int32_t first = 7, last = 8;
  period.GetDate(first, last);
  EXPECT_EQ(first, 7);
  EXPECT_EQ(last, 8);
}

TEST(CQNReportNoTest, FromALastDay) {
  const struct {
    int32_t date, year, kind;
  } cases[] = {{20140630, 2014, 2}, {20140930, 2014, 3}, {20141231, 2014, 4},
               {20140331, 2014, 1}, {20140101, 2014, 1}, {20140629, 2014, 1}};
  for (const auto& c : cases) {
    const CQNReportNo period(c.date);
    EXPECT_EQ(period.GetYear(), c.year) << c.date;
    EXPECT_EQ(period.GetKind(), c.kind) << c.date;
  }
}

TEST(CQNReportNoTest, NamesTextsAndDays) {
  const struct {
    int32_t kind;
    const char16_t* name;
    int32_t first, last;
  } cases[] = {
      {1, u"一季报", 20140101, 20140331},   {2, u"中报", 20140101, 20140630},
      {3, u"三季报", 20140101, 20140930},   {4, u"年报", 20140101, 20141231},
      {5, u"第一季报", 20140101, 20140331}, {6, u"第二季报", 20140401, 20140630},
      {7, u"第三季报", 20140701, 20140930}, {8, u"第四季报", 20141001, 20141231},
  };
  for (const auto& c : cases) {
    const CQNReportNo period(2014, c.kind);
    EXPECT_EQ(period.GetReportName(), CString(c.name)) << c.kind;
    EXPECT_EQ(period.GetText(), CString(u"2014") + c.name) << c.kind;
    int32_t first = 0, last = 0;
    period.GetDate(first, last);
    EXPECT_EQ(first, c.first) << c.kind;
    EXPECT_EQ(last, c.last) << c.kind;
    EXPECT_EQ(period.GetBeginDate(), c.first) << c.kind;
    EXPECT_EQ(period.GetEndDate(), c.last) << c.kind;
  }
}

TEST(CQNReportNoTest, KindsOutsideTheTableHaveNoNameAndNoDays) {
  for (const int32_t kind : {0, 9, -1}) {
    const CQNReportNo period(2014, kind);
    EXPECT_EQ(period.GetReportName(), CString()) << kind;
    EXPECT_EQ(period.GetText(), CString(u"2014")) << kind;
    int32_t first = 7, last = 8;
    period.GetDate(first, last);
    EXPECT_EQ(first, 7) << kind;  // neither is set
    EXPECT_EQ(last, 8) << kind;
    EXPECT_EQ(period.GetBeginDate(), 0) << kind;
    EXPECT_EQ(period.GetEndDate(), 0) << kind;
  }
}

TEST(CQNReportNoTest, CopiesTakeYearAndKind) {
  const CQNReportNo original(2014, 6);
  CQNReportNo copy(original);
  EXPECT_EQ(copy.GetText(), CString(u"2014第二季报"));
  copy = CQNReportNo(20091231);
  EXPECT_EQ(copy.GetText(), CString(u"2009年报"));
}

}  // namespace
}  // namespace Qn::Data

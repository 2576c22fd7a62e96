// Report periods: their table, the packed year-period value and its dates.
#include <gtest/gtest.h>

#include "business/stat/FiscalYearNo.h"
#include "platform/base/SimulatedClock.h"

namespace {

using Qn::Business::FiscalNo;
using Qn::Business::FiscalYearNo;
using Qn::Business::tagEnumFiscalNo;

// Checks the report-period table and the year-period value against rows of fixed numbers. Period
// casts a plain int to the enum, so a row can also hold a number outside it, such as 12. The last
// test sets a simulated clock, because a FiscalYearNo built without a period takes one from the
// current month.
FiscalYearNo Period(int year, int period) { return FiscalYearNo(year, static_cast<tagEnumFiscalNo>(period)); }

TEST(FiscalNoTest, EveryPeriodHasItsNameCodeAndMonths) {
  struct Row {
    int period;
    const char16_t* name;
    int code;
    int index;
    int start;
    int end;
    bool quarterly;
  };
  // The rows run from 0 to 10, then 11 and -1 just outside, which give an empty name and zeros,
  // while 0 has a name of its own. The index is the code's last digit: 40040009 gives 9. Periods 1
  // and 5 share code and months and differ only in name and in being quarterly.
  const Row rows[] = {
      {0, u"未知", 0, 0, 0, 0, false},           {1, u"一季报", 40040001, 1, 1, 3, false},
      {2, u"中报", 40040003, 3, 1, 6, false},    {3, u"三季报", 40040005, 5, 1, 9, false},
      {4, u"年报", 40040009, 9, 1, 12, false},   {5, u"第一季度", 40040001, 1, 1, 3, true},
      {6, u"第二季度", 40040002, 2, 4, 6, true}, {7, u"第三季度", 40040004, 4, 7, 9, true},
      {8, u"第四季度", 40040006, 6, 10, 12, true}, {9, u"下半年", 40040007, 7, 4, 12, false},
      {10, u"最近十二个月", 40040008, 8, 0, 0, false}, {11, u"", 0, 0, 0, 0, false},
      {-1, u"", 0, 0, 0, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.period);
    EXPECT_EQ(FiscalNo::Name(row.period), CString(row.name));
    EXPECT_EQ(FiscalNo::Id(row.period), row.code);
    EXPECT_EQ(FiscalNo::Enum2ID(row.period), row.code);
    EXPECT_EQ(FiscalNo::Enum2Index(row.period), row.index);
    EXPECT_EQ(FiscalNo::StartMonth(row.period), row.start);
    EXPECT_EQ(FiscalNo::EndMonth(row.period), row.end);
    EXPECT_EQ(FiscalNo::IsQuarterly(row.period), row.quarterly);
    EXPECT_EQ(FiscalNo::Int2Enum(row.period), row.period >= 1 && row.period <= 10 ? row.period : 0);
  }
}

TEST(FiscalYearNoTest, StartAndEndDatesOfEachPeriod) {
  struct Row {
    int year;
    int period;
    int start;
    int end;
  };
  // Dates are packed as year x 10000 + month x 100 + day. A period without months has month 0, so
  // 2008 starts at 20080001, which is no calendar day, and ends on the last day before January,
  // 20071231. 12 behaves like the unknown period.
  const Row rows[] = {
      {2008, 1, 20080101, 20080331}, {2008, 2, 20080101, 20080630}, {2008, 3, 20080101, 20080930},
      {2008, 4, 20080101, 20081231}, {2008, 5, 20080101, 20080331}, {2008, 6, 20080401, 20080630},
      {2008, 7, 20080701, 20080930}, {2008, 8, 20081001, 20081231}, {2008, 9, 20080401, 20081231},
      {2008, 10, 20080001, 20071231}, {2008, 0, 20080001, 20071231}, {2009, 12, 20090001, 20081231},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.year << "/" << row.period);
    EXPECT_EQ(Period(row.year, row.period).GetStartDate(), row.start);
    EXPECT_EQ(Period(row.year, row.period).GetEndDate(), row.end);
  }
}

TEST(FiscalYearNoTest, PreviousWalksEachSeriesAcrossTheYear) {
  // 1 to 4 and 5 to 8 are separate series, and the first of each steps back to the last of the
  // year before: 2009/5 gives 2008/8. 9 and 10 belong to neither and return themselves.
  const std::pair<FiscalYearNo, FiscalYearNo> rows[] = {
      {Period(2009, 1), Period(2008, 4)}, {Period(2009, 2), Period(2009, 1)}, {Period(2009, 3), Period(2009, 2)},
      {Period(2009, 4), Period(2009, 3)}, {Period(2009, 5), Period(2008, 8)}, {Period(2009, 6), Period(2009, 5)},
      {Period(2009, 7), Period(2009, 6)}, {Period(2009, 8), Period(2009, 7)}, {Period(2009, 9), Period(2009, 9)},
      {Period(2009, 10), Period(2009, 10)},
  };
  for (const auto& [from, to] : rows) {
    SCOPED_TRACE(testing::Message() << from.GetYear() << "/" << from.GetNo());
    EXPECT_EQ(from.Previous(), to);
  }
  EXPECT_EQ(Period(2009, 6).SameOfLastYear(), Period(2008, 6));
  EXPECT_EQ(Period(2009, 12).SameOfLastYear(), Period(2008, 0)) << "an unknown period becomes 0";
  // LastYear drops the period and gives the annual one of the year before, while SameOfLastYear
  // keeps a known period.
  EXPECT_EQ(Period(2009, 6).LastYear(), Period(2008, 4));
}

TEST(FiscalYearNoTest, PackedValueAndName) {
  const FiscalYearNo half = Period(2009, 2);
  // The year fills the bits above the low 16 and the period the low 16: 2009 x 65536 + 2 =
  // 131661826.
  EXPECT_EQ(half.GetPacked(), (2009u << 16) | 2u);
  EXPECT_EQ(half.GetName(), CString(u"2009中报"));
  EXPECT_NE(half, Period(2009, 6));
}

TEST(FiscalYearNoTest, TheDuePeriodFollowsTheClocksMonth) {
  struct Row {
    int month;
    int year;
    int period;
  };
  // Up to March the due period is last year's annual one, from April to June the first quarter,
  // and from July the half year, still so in December.
  const Row rows[] = {{1, 2009, 4}, {3, 2009, 4}, {4, 2010, 1}, {6, 2010, 1}, {7, 2010, 2}, {12, 2010, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.month);
    // The third field is the day of the week, left at 0; 15 is the day of the month.
    SimulatedClock clock(SYSTEMTIME{2010, static_cast<WORD>(row.month), 0, 15, 0, 0, 0, 0});
    EXPECT_EQ(FiscalYearNo(), Period(row.year, row.period));
    // The month still comes from the clock, so in January the given 2000 also steps back a year:
    // 2009 - 10 = 1999, period 4.
    EXPECT_EQ(FiscalYearNo(2000), Period(row.year - 10, row.period)) << "the given year in place of the clock's";
  }
}

}  // namespace

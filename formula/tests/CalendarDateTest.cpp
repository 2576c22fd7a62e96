// Calendar functions on yyyymmdd integers: shifts by days, weeks, months and
// years, weekdays, leap years and today's date on a simulated clock.
#include <gtest/gtest.h>

#include <climits>

#include "formula/date/CalendarDate.h"
#include "platform/base/SimulatedClock.h"

namespace {

TEST(CalendarDateTest, ShiftDate) {
  struct Case {
    int date;
    int n;
    int unit;
    int result;
  };
  const Case cases[] = {
      {20240331, -1, kShiftMonths, 20240229},  // to the shorter month's last day
      {20230331, -1, kShiftMonths, 20230228},
      {20231115, 3, kShiftMonths, 20240215},
      {20240115, -13, kShiftMonths, 20221215},
      {20240131, 1, kShiftMonths, 20240229},
      {20240229, -1, kShiftYears, 20230228},
      {20240229, 4, kShiftYears, 20280229},
      {20240301, -7, kShiftDays, 20240223},
      {20241231, 1, kShiftDays, 20250101},
      {20240101, -1, kShiftWeeks, 20231225},
      {20240101, 0, 0, 20240101},  // unknown units leave the date
      {-5, 3, 5, -5},
      // A date the calendar refuses, or a result past its years, is no date.
      {20240230, 1, kShiftDays, 0},
      {0, 1, kShiftMonths, 0},
      {-20240101, 1, kShiftYears, 0},
      {99991231, 1, kShiftDays, 0},
      {1000101, -1, kShiftMonths, 0},
      {20240115, INT_MAX, kShiftDays, 0},
      {20240115, INT_MIN, kShiftWeeks, 0},
      {20240115, INT_MAX, kShiftMonths, 0},
      {20240115, INT_MIN, kShiftMonths, 0},
      {20240115, INT_MAX, kShiftYears, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.date << " " << c.n << " " << c.unit);
    EXPECT_EQ(ShiftDate(c.date, c.n, c.unit), c.result);
  }
}

TEST(CalendarDateTest, DayOfWeekAndLeapYears) {
  const std::pair<int, int> weekdays[] = {{20240107, 1},  {20240113, 7}, {18991230, 7},
                                          {20240230, -1}, {0, -1},       {INT_MIN, -1}};
  for (const auto& [date, weekday] : weekdays) {
    SCOPED_TRACE(date);
    EXPECT_EQ(DayOfWeekOf(date), weekday);
  }
  const std::pair<int, bool> years[] = {
      {19000101, false}, {20000101, true}, {20240101, true}, {20230101, false}, {INT_MIN, true}};
  for (const auto& [date, leap] : years) {
    SCOPED_TRACE(date);
    EXPECT_EQ(IsLeapYear(date), leap);
  }
}

TEST(CalendarDateTest, TodayFollowsTheClock) {
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 23, 59, 30, 0}};
  EXPECT_EQ(TodayAsInt(), 20240315);
  clock.Advance(31 * 1000);
  EXPECT_EQ(TodayAsInt(), 20240316);
}

}  // namespace

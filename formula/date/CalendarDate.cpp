/*
 * Dates travel as yyyymmdd integers: each function splits one into its parts, works on them and
 * packs the result again. Day and week shifts go through the platform's date type, while month and
 * year shifts are plain integer arithmetic that ends in DateInMonth. In ShiftDate, 0 stands for no
 * date.
 */
#include "formula/date/CalendarDate.h"

#include <algorithm>
#include <cstdint>

#include "platform/base/COleDateTime.h"
#include "platform/base/COleDateTimeSpan.h"
#include "platform/base/Clock.h"

namespace {

// DateInMonth checks these limits itself, since month and year shifts build their result without
// COleDateTime.
constexpr int kCalendarFirstYear = 100;
constexpr int kCalendarLastYear = 9999;

COleDateTime CalendarDateOf(int date) {
  COleDateTime value;
  value.SetDate(date / 10000, date % 10000 / 100, date % 100);
  return value;
}

// -1 parts of an invalid date make -10101.
int DateAsInt(const COleDateTime& value) { return value.GetYear() * 10000 + value.GetMonth() * 100 + value.GetDay(); }

bool IsLeapCalendarYear(int64_t year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

// The month must be 1 to 12, as it indexes the table unchecked.
int DaysInCalendarMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapCalendarYear(year) ? 29 : kDays[month - 1];
}

int ShiftDays(const COleDateTime& start, const COleDateTimeSpan& span) {
  // The days are added on the linear count, because raw OLE values do not run evenly through times
  // before their day zero.
  const COleDateTime shifted(
      COleDateTime::OleFromLinear(COleDateTime::LinearFromOle(start.m_dt) + span.GetTotalDays()));
  return shifted.GetStatus() == COleDateTime::valid ? DateAsInt(shifted) : 0;
}

// The day kept when the target month has it, else the month's last day.
int DateInMonth(int64_t year, int64_t month, int day) {
  // Tested before the narrowing to int, which a year moved by a huge n would not survive.
  if (year < kCalendarFirstYear || year > kCalendarLastYear) return 0;
  const int y = static_cast<int>(year);
  const int m = static_cast<int>(month);
  return y * 10000 + m * 100 + std::min(day, DaysInCalendarMonth(y, m));
}

}  // namespace

int TodayAsInt() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return DateAsInt(COleDateTime(now.wYear, now.wMonth, now.wDay, 0, 0, 0));
}

int DayOfWeekOf(int date) { return CalendarDateOf(date).GetDayOfWeek(); }

int ShiftDate(int date, int n, int unit) {
  // Comes before the date check, so an unknown unit hands back even an invalid date.
  if (unit < kShiftDays || unit > kShiftYears) return date;
  const COleDateTime start = CalendarDateOf(date);
  if (start.GetStatus() != COleDateTime::valid) return 0;
  const int year = start.GetYear();
  const int month = start.GetMonth();
  const int day = start.GetDay();
  switch (unit) {
    case kShiftDays: return ShiftDays(start, COleDateTimeSpan(n));
    // The double factor keeps 7 * n from overflowing int.
    case kShiftWeeks: return ShiftDays(start, COleDateTimeSpan(7.0 * n));
    case kShiftMonths: {
      // Months counted from year 0 in 64 bits, so that no n overflows.
      const int64_t target = int64_t{year} * 12 + (month - 1) + n;
      if (target < 0) return 0;
      // 20240131 plus 1 month: target 24289 gives year 2024 and month 2, and day 31 becomes 29, so
      // 20240229.
      return DateInMonth(target / 12, target % 12 + 1, day);
    }
    default: return DateInMonth(int64_t{year} + n, month, day);
  }
}

bool IsLeapYear(int date) { return IsLeapCalendarYear(date / 10000); }

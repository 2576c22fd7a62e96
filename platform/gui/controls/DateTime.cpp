// Calendar arithmetic of the month calendar and the date-time picker.
#include "platform/gui/controls/DateTime.h"

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days from 1 January of year 1 (day 0) to the date.
long DayNumber(int year, int month, int day) {
  const long y = year - 1;
  // Every full year before this one gives 365 days plus its leap day. For 2024, y is 2023: 738395
  // + 505 - 20 + 5 = 738885, the number of 1 January 2024.
  long days = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  return days + day - 1;
}

}  // namespace

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Checked before the table is indexed. The answer 0 also makes any day of such a month invalid.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

int DayOfWeek(int year, int month, int day) {
  // 1 January of year 1 was a Monday.
  return static_cast<int>((DayNumber(year, month, day) + 1) % 7);
}

bool IsValidSystemTime(const SYSTEMTIME& t) {
  return t.wYear >= 1601 && t.wYear <= 9999 && t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 &&
         t.wDay <= DaysInMonth(t.wYear, t.wMonth) && t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60 &&
         t.wMilliseconds < 1000;
}

SYSTEMTIME MakeDate(int year, int month, int day) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wDayOfWeek = static_cast<WORD>(DayOfWeek(year, month, day));
  return t;
}

SYSTEMTIME AddDays(const SYSTEMTIME& date, int days) {
  int year = date.wYear;
  int month = date.wMonth;
  int day = date.wDay + days;
  // Going back, the month is stepped first because the days to add are those of the month entered:
  // 1 March 2024 less one day is day 0, then 0 + 29 in February.
  while (day < 1) {
    if (--month < 1) {
      month = 12;
      --year;
    }
    day += DaysInMonth(year, month);
  }
  // Going forward, the days of the month being left come off before the step: 31 January 2024 plus
  // 30 is day 61, then 30 in February, then 1 March.
  while (day > DaysInMonth(year, month)) {
    day -= DaysInMonth(year, month);
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  SYSTEMTIME moved = MakeDate(year, month, day);
  moved.wHour = date.wHour;
  moved.wMinute = date.wMinute;
  moved.wSecond = date.wSecond;
  return moved;
}

namespace {

long DayNumberOf(const SYSTEMTIME& t) { return DayNumber(t.wYear, t.wMonth, t.wDay); }

// The date of limit with the time of day of date.
SYSTEMTIME OnDayOf(const SYSTEMTIME& limit, const SYSTEMTIME& date) {
  SYSTEMTIME moved = MakeDate(limit.wYear, limit.wMonth, limit.wDay);
  moved.wHour = date.wHour;
  moved.wMinute = date.wMinute;
  moved.wSecond = date.wSecond;
  return moved;
}

}  // namespace

bool DateRange::Allows(const SYSTEMTIME& date) const {
  const long day = DayNumberOf(date);
  // Both limits are inclusive, and one whose bit is not set is ignored.
  return !((limits & GDTR_MIN) && day < DayNumberOf(earliest)) && !((limits & GDTR_MAX) && day > DayNumberOf(latest));
}

SYSTEMTIME DateRange::Clamp(const SYSTEMTIME& date) const {
  const long day = DayNumberOf(date);
  if ((limits & GDTR_MIN) && day < DayNumberOf(earliest)) return OnDayOf(earliest, date);
  if ((limits & GDTR_MAX) && day > DayNumberOf(latest)) return OnDayOf(latest, date);
  return date;
}

bool DateRange::Set(WPARAM given, const SYSTEMTIME* times) {
  // All checks come before the first assignment, so a refused call leaves the old range whole.
  // With neither bit given, times may be null and the range is lifted.
  given &= GDTR_MIN | GDTR_MAX;
  if (given && !times) return false;
  if ((given & GDTR_MIN) && !IsValidSystemTime(times[0])) return false;
  if ((given & GDTR_MAX) && !IsValidSystemTime(times[1])) return false;
  if (given == (GDTR_MIN | GDTR_MAX) && DayNumberOf(times[0]) > DayNumberOf(times[1])) return false;
  limits = given;
  if (given & GDTR_MIN) earliest = times[0];
  if (given & GDTR_MAX) latest = times[1];
  return true;
}

LRESULT DateRange::Get(SYSTEMTIME* times) const {
  if (times) {
    // A limit not in force is reported as zeros, since its field may still hold an older date.
    times[0] = limits & GDTR_MIN ? earliest : SYSTEMTIME{};
    times[1] = limits & GDTR_MAX ? latest : SYSTEMTIME{};
  }
  return static_cast<LRESULT>(limits);
}

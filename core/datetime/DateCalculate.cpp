// The static calendar rules of Date, on plain fields and yyyymmdd integers.
#include "core/datetime/Calendar.h"
#include "core/datetime/Date.h"
#include "platform/base/COleDateTime.h"

namespace MorLib {

namespace {

struct YyyymmddFields {
  int64_t year;
  int month;
  int day;
};

YyyymmddFields FieldsOf(int yyyymmdd) { return {yyyymmdd / 10000, yyyymmdd % 10000 / 100, yyyymmdd % 100}; }

int Pack(int64_t year, int64_t month, int64_t day) { return static_cast<int>(year * 10000 + month * 100 + day); }

// The offsets and spans use the platform's OLE calendar, valid from year 100 to 9999.
bool ToOleDate(int64_t year, int month, int day, COleDateTime& date) {
  return year >= 100 && year <= 9999 && date.SetDate(static_cast<int>(year), month, day) == 0;
}

bool IsOleDate(int64_t year, int month, int day) {
  COleDateTime date;
  return ToOleDate(year, month, day, date);
}

bool Has31Days(int month) {
  return month == 1 || month == 3 || month == 5 || month == 7 || month == 8 || month == 10 || month == 12;
}

// Walks an impossible day down to the month's last one, but not below 28.
int ClampDay(int64_t year, int month, int day) {
  while (!IsOleDate(year, month, day)) {
    if (--day <= 28)
      break;
  }
  return day;
}

}  // namespace

int Date::CalculateLeapYear(int year) { return static_cast<int>(Calendar::LeapYearsThrough(year)); }

int Date::IsLeapYear(int year) { return Calendar::IsLeapYear(year) ? 1 : 0; }

unsigned short Date::GetDayOfYear(int year, unsigned char month, unsigned char day) {
  return static_cast<unsigned short>(Calendar::DayOfYear(Calendar::DayNumber(year, month, day)));
}

unsigned char Date::GetDayOfWeek(int year, unsigned char month, unsigned char day) {
  return static_cast<unsigned char>(Calendar::DayOfWeek(Calendar::DayNumber(year, month, day)));
}

unsigned char Date::GetWeekOfYear_Monday(int year, unsigned char month, unsigned char day) {
  return static_cast<unsigned char>(Calendar::WeekOfYearMonday(Calendar::DayNumber(year, month, day)));
}

unsigned char Date::GetWeekOfYear_Sunday(int year, unsigned char month, unsigned char day) {
  return static_cast<unsigned char>(Calendar::WeekOfYearSunday(Calendar::DayNumber(year, month, day)));
}

int Date::CalculateEndOfMonth(int yyyymmdd) {
  const YyyymmddFields f = FieldsOf(yyyymmdd);
  if (f.month < 1 || f.month > 12)
    return 0;
  return Pack(f.year, f.month, Calendar::DaysInMonth(f.year, f.month));
}

int Date::CalculateEndOfQuarter(int yyyymmdd) {
  const YyyymmddFields f = FieldsOf(yyyymmdd);
  if (f.month < 1 || f.month > 12)
    return 0;
  constexpr int kQuarterEnds[] = {331, 630, 930, 1231};
  return Pack(f.year, 0, kQuarterEnds[(f.month - 1) / 3]);
}

int Date::CalculateEndOfHalfYear(int yyyymmdd) {
  const YyyymmddFields f = FieldsOf(yyyymmdd);
  if (f.month < 1 || f.month > 12)
    return 0;
  return Pack(f.year, 0, f.month <= 6 ? 630 : 1231);
}

int Date::CalculateEndOfYear(int yyyymmdd) { return Pack(FieldsOf(yyyymmdd).year, 0, 1231); }

int Date::CalculateDateOffsetDays(int yyyymmdd, int days) {
  const YyyymmddFields f = FieldsOf(yyyymmdd);
  COleDateTime date;
  if (!ToOleDate(f.year, f.month, f.day, date))
    return 0;
  // Whole days: the OLE value and its linear day count agree. Reading the
  // fields judges the range, so the value is not judged twice.
  date.m_dt += days;
  SYSTEMTIME moved;
  if (!date.GetAsSystemTime(moved))
    return 0;
  return Pack(moved.wYear, moved.wMonth, moved.wDay);
}

int Date::CalculateDateOffsetMonths(int yyyymmdd, int months) {
  const YyyymmddFields f = FieldsOf(yyyymmdd);
  int day = f.day;
  // The last day of February stands for "month end"; 28 February of a leap year does not.
  if (f.month == 2 && (day == 28 || day == 29) && !IsOleDate(f.year, 2, day + 1))
    day = 30;
  const int64_t monthIndex = f.month - 1 + static_cast<int64_t>(months);
  const int64_t year = f.year + Calendar::FloorDiv(monthIndex, 12);
  const int month = static_cast<int>(Calendar::FloorMod(monthIndex, 12)) + 1;
  // A month end of a shorter month (or of no month at all) is the 31st.
  if (day == 30 && Has31Days(month) && !Has31Days(f.month))
    day = 31;
  return Pack(year, month, ClampDay(year, month, day));
}

int Date::CalculateDateOffsetYears(int yyyymmdd, int years) {
  const YyyymmddFields f = FieldsOf(yyyymmdd);
  const int64_t year = f.year + static_cast<int64_t>(years);
  return Pack(year, f.month, ClampDay(year, f.month, f.day));
}

int Date::CalculateDateOffset(int yyyymmdd, int years, int months, int days) {
  if (years != 0)
    yyyymmdd = CalculateDateOffsetYears(yyyymmdd, years);
  if (months != 0)
    yyyymmdd = CalculateDateOffsetMonths(yyyymmdd, months);
  if (days != 0)
    yyyymmdd = CalculateDateOffsetDays(yyyymmdd, days);
  return yyyymmdd;
}

int Date::CalculateSpanDays(int from, int to) {
  if (to < from)
    return 0;
  if (to == from)
    return 1;
  const YyyymmddFields a = FieldsOf(from);
  const YyyymmddFields b = FieldsOf(to);
  COleDateTime first;
  COleDateTime last;
  if (!ToOleDate(a.year, a.month, a.day, first) || !ToOleDate(b.year, b.month, b.day, last))
    return 0;
  return static_cast<int>(last.m_dt - first.m_dt) + 1;
}

int Date::CalculateFridayOfWeek(int yyyymmdd) {
  Date date(yyyymmdd);
  const int weekday = date.GetDayOfWeek();
  date.CalendarRoll(0, 0, weekday == 7 ? 6 : 6 - weekday);
  return date.GetInt();
}

}  // namespace MorLib

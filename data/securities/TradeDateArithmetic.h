#pragma once
// Date arithmetic of the trade calendars on yyyymmdd integers, over the
// shared calendar's day numbers. A value that is no date of the years 1 to
// 9999 is refused (false or 0), so outside input never reaches a throwing
// date constructor.
#include <cstdint>

#include "core/datetime/Calendar.h"

namespace Qn::Data::TradeDates {

struct Fields {
  int year;
  int month;
  int day;
};

inline bool Split(int date, Fields& f) {
  f = {date / 10000, date % 10000 / 100, date % 100};
  return f.year >= 1 && f.year <= 9999 && f.month >= 1 && f.month <= 12 && f.day >= 1 &&
         f.day <= MorLib::Calendar::DaysInMonth(f.year, f.month);
}
inline bool IsDate(int date) {
  Fields f;
  return Split(date, f);
}
inline int64_t DayNumber(const Fields& f) { return MorLib::Calendar::DayNumber(f.year, f.month, f.day); }
// The date of a day number; 0 outside the years 1 to 9999.
inline int DateOf(int64_t dayNumber) {
  static const int64_t kLastDay = MorLib::Calendar::DayNumber(9999, 12, 31);
  if (dayNumber < 1 || dayNumber > kLastDay)
    return 0;
  const MorLib::Calendar::Fields f = MorLib::Calendar::Split(dayNumber);
  return f.year * 10000 + f.month * 100 + f.day;
}
// The date moved by calendar days; 0 for no date or a result beyond the years.
inline int AddDays(int date, int64_t days) {
  Fields f;
  return Split(date, f) ? DateOf(DayNumber(f) + days) : 0;
}
inline int HalfYearKey(const Fields& f) { return f.year * 10000 + (f.month <= 6 ? 630 : 1231); }

}  // namespace Qn::Data::TradeDates

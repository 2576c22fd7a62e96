/*
 * Turns calendar fields and yyyymmdd integers into the single day number a date keeps, and back
 * again. Setters split the number into fields, replace one and rebuild through BuildDay, which
 * checks the year limit before it stores anything. Getters split the number afresh on each call,
 * because no field is cached. CalendarRoll can change the number without BuildDay, so it makes its
 * own limit check.
 */
#include "core/datetime/Date.h"

#include <cstdlib>
#include <istream>
#include <ostream>

#include "core/datetime/Calendar.h"

namespace MorLib {

Date::Date(int yyyymmdd) { SetInt(yyyymmdd); }

Date::Date(int year, unsigned short month, unsigned short day) { BuildDay(year, month, day); }

void Date::BuildDay(int year, unsigned short month, unsigned short day) {
  // The year must pass on its own as well: month and day only add, so they could lift a year below
  // the lower limit back inside it.
  if (!Calendar::WithinYearLimit(year) ||
      !Calendar::WithinYearLimit(year + month / 12.0 + day / Calendar::kDaysPerYear))
    Calendar::ThrowOverflow(Calendar::kDateOverflow);
  m_day = static_cast<int32_t>(Calendar::DayNumber(year, month, day));
}

void Date::ParseDay(int& year, unsigned short& month, unsigned short& day) const {
  const Calendar::Fields f = Calendar::Split(m_day);
  year = f.year;
  month = f.month;
  day = f.day;
}

void Date::SetInt(int yyyymmdd) {
  // Division leaves the sign on every part: -20240315 gives year -2024, month -3 and day -15,
  // hence the magnitudes for month and day.
  BuildDay(yyyymmdd / 10000, static_cast<unsigned short>(std::abs(yyyymmdd % 10000 / 100)),
           static_cast<unsigned short>(std::abs(yyyymmdd % 100)));
}

int Date::GetInt() const {
  const Calendar::Fields f = Calendar::Split(m_day);
  const int64_t magnitude = std::abs(static_cast<int64_t>(f.year)) * 10000 + f.month * 100 + f.day;
  // Years beyond 214,748 do not fit the integer form; they wrap as they always did.
  return static_cast<int>(f.year < 0 ? -magnitude : magnitude);
}

int32_t Date::GetDate() const {
  const Calendar::Fields f = Calendar::Split(m_day);
  // The month and day are added to a signed year, so 15 March of year -5 gives -49685 here and
  // -50315 from GetInt.
  return static_cast<int32_t>(static_cast<int64_t>(f.year) * 10000 + f.month * 100 + f.day);
}

int Date::GetYear() const { return Calendar::Split(m_day).year; }
unsigned short Date::GetMonth() const { return Calendar::Split(m_day).month; }
unsigned short Date::GetDay() const { return Calendar::Split(m_day).day; }

void Date::SetYear(int year) {
  const Calendar::Fields f = Calendar::Split(m_day);
  // The old day is kept, so 29 February moved to a common year becomes 1 March.
  BuildDay(year, f.month, f.day);
}

void Date::SetMonth(unsigned short month) {
  const Calendar::Fields f = Calendar::Split(m_day);
  BuildDay(f.year, month, f.day);
}

void Date::SetDay(unsigned short day) {
  const Calendar::Fields f = Calendar::Split(m_day);
  BuildDay(f.year, f.month, day);
}

unsigned short Date::GetDayOfYear() const { return static_cast<unsigned short>(Calendar::DayOfYear(m_day)); }
unsigned char Date::GetDayOfWeek() const { return static_cast<unsigned char>(Calendar::DayOfWeek(m_day)); }
unsigned char Date::GetWeekOfYear_Monday() const {
  return static_cast<unsigned char>(Calendar::WeekOfYearMonday(m_day));
}
unsigned char Date::GetWeekOfYear_Sunday() const {
  return static_cast<unsigned char>(Calendar::WeekOfYearSunday(m_day));
}

void Date::CalendarRoll(int years, int months, int days) {
  // Worked out in 64 bits and in a local, so an overflow throws with m_day unchanged.
  int64_t day = m_day + static_cast<int64_t>(days);
  if (years == 0 && months == 0) {
    if (!Calendar::WithinYearLimit(day / Calendar::kDaysPerYear))
      Calendar::ThrowOverflow(Calendar::kDateOverflow);
  } else if (!Calendar::RollMonths(m_day, years, months, days, day)) {
    Calendar::ThrowOverflow(Calendar::kDateOverflow);
  }
  m_day = static_cast<int32_t>(day);
}

std::istream& operator>>(std::istream& in, Date& date) { return in >> date.m_day; }

std::ostream& operator<<(std::ostream& out, const Date& date) { return out << date.m_day; }

}  // namespace MorLib

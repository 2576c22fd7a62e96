/*
 * Converts between day numbers and year, month and day, and does the month, week and hour
 * arithmetic built on them. DayNumber adds up the days of whole years, the month's start and the
 * day; Split reverses this by guessing a year and correcting it. DayOfYear, and with it the week
 * numbers, and RollMonths start from Split. RollMonths and AddHours report a result beyond the
 * year limit by returning false, with their outputs untouched.
 */
#include "core/datetime/Calendar.h"

#include "core/base/Exception.h"

namespace MorLib::Calendar {

namespace {

constexpr uint16_t kMonthStarts[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

int64_t YearLength(int64_t year) { return IsLeapYear(year) ? 366 : 365; }

int64_t FirstDayOfYear(int64_t year) { return 365 * (year - 1) + LeapYearsThrough(year - 1) + 1; }

// Day of the year (from 0) on which month m + 1 starts; entry 12 is the
// length of the year.
const uint16_t* MonthStarts(int64_t year) { return kMonthStarts[IsLeapYear(year) ? 1 : 0]; }

void NormaliseMonth(int64_t& year, int& month) {
  if (month == 0) {
    --year;
    month = 12;
  } else if (month > 12) {
    year += (month - 1) / 12;
    // The shift by one keeps December in its own year: month 24 adds one year and gives 12, month
    // 25 adds two and gives 1.
    month = (month - 1) % 12 + 1;
  }
}

}  // namespace

bool IsLeapYear(int64_t year) {
  if (year % 4 != 0)
    return false;
  return year % 100 != 0 || (year % 400 == 0 && year % 3200 != 0) || year % 86400 == 0;
}

int64_t LeapYearsThrough(int64_t year) {
  if (year >= 0)
    return year / 4 - year / 100 + year / 400 - year / 3200 + year / 86400;
  // Division truncates toward zero, so the year is shifted by one and year 0, itself a leap year,
  // is subtracted: -4 gives -1 and -5 gives -2.
  const int64_t j = year + 1;
  return j / 4 - j / 100 + j / 400 - j / 3200 + j / 86400 - 1;
}

int DaysInMonth(int64_t year, int month) {
  const uint16_t* starts = MonthStarts(year);
  return starts[month] - starts[month - 1];
}

int64_t DayNumber(int64_t year, int month, int64_t day) {
  NormaliseMonth(year, month);
  return 365 * (year - 1) + LeapYearsThrough(year - 1) + MonthStarts(year)[month - 1] + day;
}

Fields Split(int64_t dayNumber) {
  // A guess from the 400-year cycle is off by a year at most, even at the
  // limits, where the 3200-year rule has moved it by some 76 days.
  int64_t year = FloorDiv((dayNumber - 1) * 400, 146097) + 1;
  int64_t first = FirstDayOfYear(year);
  while (dayNumber < first) {
    --year;
    first -= YearLength(year);
  }
  while (dayNumber - first >= YearLength(year)) {
    first += YearLength(year);
    ++year;
  }
  const auto dayOfYear = static_cast<int>(dayNumber - first);
  const uint16_t* starts = MonthStarts(year);
  // Months are 28 to 31 days long, so dayOfYear / 32 is the month or the one before.
  int month = (dayOfYear >> 5) + 1;
  // Day 31, counted from 0, is 1 February: the shift gives month 1, and starts[1] = 31 moves it to
  // 2.
  if (month < 12 && dayOfYear >= starts[month])
    ++month;
  return {static_cast<int32_t>(year), static_cast<uint16_t>(month),
          static_cast<uint16_t>(dayOfYear - starts[month - 1] + 1)};
}

int DayOfYear(int64_t dayNumber) {
  const Fields f = Split(dayNumber);
  return MonthStarts(f.year)[f.month - 1] + f.day - 1;
}

int DayOfWeek(int64_t dayNumber) { return static_cast<int>(FloorMod(dayNumber, 7)) + 1; }

// (DayOfWeek + 5) % 7 counts the days since Monday. When 1 January is a Sunday it gives (0 + 7 -
// 6) / 7 = 0, and the next day gives (1 + 7 - 0) / 7 = 1.
int WeekOfYearMonday(int64_t dayNumber) { return (DayOfYear(dayNumber) + 7 - (DayOfWeek(dayNumber) + 5) % 7) / 7; }

int WeekOfYearSunday(int64_t dayNumber) { return (DayOfYear(dayNumber) + 7 - (DayOfWeek(dayNumber) - 1)) / 7; }

bool RollMonths(int64_t dayNumber, int years, int months, int days, int64_t& result) {
  const Fields f = Split(dayNumber);
  const int64_t monthIndex = f.month - 1 + static_cast<int64_t>(months);
  const int64_t year = f.year + static_cast<int64_t>(years) + FloorDiv(monthIndex, 12);
  const int month = static_cast<int>(FloorMod(monthIndex, 12)) + 1;
  // The day is not clamped to the new month: 31 January plus one month asks for 31 February, which
  // DayNumber carries to 3 March, or 2 March in a leap year.
  const int64_t day = f.day + static_cast<int64_t>(days);
  if (!WithinYearLimit(static_cast<double>(year)) || !WithinYearLimit(static_cast<double>(year + day / 365)))
    return false;
  result = DayNumber(year, month, day);
  return true;
}

bool AddHours(int32_t& hours, uint32_t& microseconds, int64_t addHours, uint32_t addMicroseconds) {
  // Widened before adding: 30 and 45 minutes make 4,500,000,000 microseconds, beyond 32 bits,
  // which carry one hour and leave 900,000,000.
  const uint64_t micro = uint64_t{microseconds} + addMicroseconds;
  const int64_t sum = hours + addHours + static_cast<int64_t>(micro / kMicrosecondsPerHour);
  if (!WithinYearLimit(static_cast<double>(sum / kHoursPerYear)))
    return false;
  // The check above lets through at most 244001 * 8766 + 8765 hours, which fits in 32 bits.
  hours = static_cast<int32_t>(sum);
  microseconds = static_cast<uint32_t>(micro % kMicrosecondsPerHour);
  return true;
}

void ThrowOverflow(const char16_t* text) { throw Exception(CString(text)); }

}  // namespace MorLib::Calendar

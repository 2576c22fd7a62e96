#pragma once
// The calendar shared by Date and DateTime: the Gregorian rule extended
// backwards without limit (year 0 exists), where years divisible by 3200 are
// common unless divisible by 86,400. Day number 1 is 1 January of year 1.
#include <cstdint>

namespace MorLib::Calendar {

constexpr int64_t kYearLimit = 244001;
constexpr double kDaysPerYear = 365.25;
constexpr int64_t kHoursPerYear = 8766;

struct Fields {
  int32_t year;
  uint16_t month;  // 1-12
  uint16_t day;    // 1-31
};

inline int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
inline int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

bool IsLeapYear(int64_t year);
// Leap years from year 1 to year k; for k < 0 minus those from k + 1 to 0.
int64_t LeapYearsThrough(int64_t year);
int DaysInMonth(int64_t year, int month);

// The day number of a month and any day of the month. Month 0 is December of
// the year before and months above 12 move whole years; days beyond the month
// run into the next months, day 0 and below back into the previous.
int64_t DayNumber(int64_t year, int month, int64_t day);
Fields Split(int64_t dayNumber);
int DayOfYear(int64_t dayNumber);
// 1 for Sunday to 7 for Saturday.
int DayOfWeek(int64_t dayNumber);
// Weeks starting on Monday or on Sunday; the days before the year's first
// such day form week 0.
int WeekOfYearMonday(int64_t dayNumber);
int WeekOfYearSunday(int64_t dayNumber);

// Whether a year, or a year with fractional extras, lies within the limit.
inline bool WithinYearLimit(double years) { return years >= -kYearLimit && years <= kYearLimit; }

// Moves a day number by years and months (month index rounded toward minus
// infinity), then by days from the day of the month. False when the result
// leaves the year limit.
bool RollMonths(int64_t dayNumber, int years, int months, int days, int64_t& result);

// Date-times and spans are whole hours plus the microseconds within the hour.
constexpr int64_t kMicrosecondsPerHour = 3'600'000'000;
constexpr int64_t kMicrosecondsPerMinute = 60'000'000;
constexpr int64_t kMicrosecondsPerSecond = 1'000'000;
// Adds one such pair to another. False, changing nothing, when the hours
// (divided by 8766, truncating) would leave the year limit.
bool AddHours(int32_t& hours, uint32_t& microseconds, int64_t addHours, uint32_t addMicroseconds);

constexpr const char16_t* kDateOverflow = u"MorLib::Date Overflow";
constexpr const char16_t* kDateTimeOverflow = u"MorLib::DateTime Overflow";
constexpr const char16_t* kTimeSpanOverflow = u"MorLib::TimeSpan Overflow";
// Throws MorLib::Exception with one of the texts above.
[[noreturn]] void ThrowOverflow(const char16_t* text);

}  // namespace MorLib::Calendar

/*
 * Keeps a point in time as two numbers, whole hours and the microseconds within the hour, and
 * converts them to and from calendar fields. Date changes go through BuildHour, which replaces
 * only the hours, while changes below the hour go mostly through AddMicroseconds, which carries
 * into the hours. Day numbers start at 1 and hours at 0, so the code adds or subtracts one day
 * whenever it crosses between them. The microseconds stay below one hour, and the defaulted
 * comparisons and the subtraction rely on that.
 */
#include "core/datetime/DateTime.h"

#include <istream>
#include <ostream>

#include "core/datetime/Calendar.h"
#include "core/datetime/TimeSpan.h"
#include "platform/base/Clock.h"

namespace MorLib {

namespace {

using Calendar::kMicrosecondsPerMinute;
using Calendar::kMicrosecondsPerSecond;

// Rounds down rather than toward zero, so hour -1 falls on day -1 at 23:00 instead of sharing day
// 0 with the hours after it.
int64_t DayIndex(int32_t hours) { return Calendar::FloorDiv(hours, 24); }
unsigned short HourOfDay(int32_t hours) { return static_cast<unsigned short>(Calendar::FloorMod(hours, 24)); }

}  // namespace

DateTime::DateTime(int year, unsigned short month, unsigned short day, unsigned short hour, unsigned short minute,
                   unsigned short second, unsigned short millisecond, unsigned short microsecond) {
  SetDateTime(year, month, day, hour, minute, second, millisecond, microsecond);
}

DateTime::DateTime(int yyyymmdd) {
  // Only the hours are set here; the microseconds keep their initial zero, which makes the result
  // midnight.
  BuildHour(yyyymmdd / 10000, static_cast<unsigned short>(yyyymmdd % 10000 / 100),
            static_cast<unsigned short>(yyyymmdd % 100), 0);
}

void DateTime::BuildHour(int year, unsigned short month, unsigned short day, unsigned hour) {
  if (!Calendar::WithinYearLimit(year) ||
      !Calendar::WithinYearLimit(year + month / 12.0 + day / Calendar::kDaysPerYear +
                                 static_cast<double>(hour / Calendar::kHoursPerYear)))
    Calendar::ThrowOverflow(Calendar::kDateTimeOverflow);
  // Day number 1 begins at hour 0, so 2 January of year 1 at 05:00 is (2 - 1) * 24 + 5 = 29. An
  // hour above 23 simply runs into later days.
  m_hours = static_cast<int32_t>((Calendar::DayNumber(year, month, day) - 1) * 24 + hour);
}

void DateTime::ParseHour(int& year, unsigned short& month, unsigned short& day, unsigned short& hour) const {
  const Calendar::Fields f = Calendar::Split(DayIndex(m_hours) + 1);
  year = f.year;
  month = f.month;
  day = f.day;
  hour = HourOfDay(m_hours);
}

void DateTime::AddMicroseconds(int64_t delta) {
  // The sum is signed, so a negative delta borrows: 100 microseconds moved by -200 gives -100,
  // which becomes one hour less and 3,599,999,900 microseconds.
  const int64_t micro = m_microseconds + delta;
  m_hours = static_cast<int32_t>(m_hours + Calendar::FloorDiv(micro, Calendar::kMicrosecondsPerHour));
  m_microseconds = static_cast<uint32_t>(Calendar::FloorMod(micro, Calendar::kMicrosecondsPerHour));
}

void DateTime::SetDateTime(int year, unsigned short month, unsigned short day, unsigned short hour,
                           unsigned short minute, unsigned short second, unsigned short millisecond,
                           unsigned short microsecond) {
  // Each excess moves up one unit before the next is split: 10:59:59 with 1000 milliseconds gives
  // s = 60, then mi = 60, and ends as 11:00:00.
  const unsigned ms = millisecond + microsecond / 1000u;
  const unsigned s = second + ms / 1000;
  const unsigned mi = minute + s / 60;
  // Goes before the microseconds are stored, so that an overflow leaves both members as they were.
  BuildHour(year, month, day, hour + mi / 60);
  m_microseconds = ((mi % 60) * 60 + s % 60) * 1'000'000u + (ms % 1000) * 1000 + microsecond % 1000u;
}

void DateTime::SetDateTime(const int* year, const unsigned short* month, const unsigned short* day,
                           const unsigned short* hour, const unsigned short* minute, const unsigned short* second,
                           const unsigned short* millisecond, const unsigned short* microsecond) {
  // The date fields are replaced together in one build. Going from 31 January to 28 February one
  // field at a time would pass through 31 February and slip into March.
  if (year || month || day) {
    int y;
    unsigned short m, d, h;
    ParseHour(y, m, d, h);
    BuildHour(year ? *year : y, month ? *month : m, day ? *day : d, hour ? *hour : h);
  } else if (hour) {
    SetHour(*hour);
  }
  // From the largest field to the smallest, so a carry lands on a field already set. With minute
  // 10 and second 75 the result is minute 11, second 15; the reverse order would overwrite the
  // carried minute.
  if (minute)
    SetMinute(*minute);
  if (second)
    SetSecond(*second);
  if (millisecond)
    SetMillisecond(*millisecond);
  if (microsecond)
    SetMicrosecond(*microsecond);
}

void DateTime::SetDateTime(const Date& date, const Time& time) {
  int year;
  unsigned short month, day;
  date.GetDate(year, month, day);
  BuildHour(year, month, day, static_cast<unsigned>(time.GetHour()));
  SetMinute(static_cast<unsigned short>(time.GetMinute()));
  SetSecond(static_cast<unsigned short>(time.GetSecond()));
}

void DateTime::SetDate(int year, unsigned short month, unsigned short day) {
  // The hour of day is read from the old value before BuildHour replaces it.
  BuildHour(year, month, day, HourOfDay(m_hours));
}

void DateTime::SetYear(int year) {
  int y;
  unsigned short m, d, h;
  ParseHour(y, m, d, h);
  BuildHour(year, m, d, h);
}

void DateTime::SetMonth(unsigned short month) {
  int y;
  unsigned short m, d, h;
  ParseHour(y, m, d, h);
  // The day is not clamped to the new month: 31 January set to month 4 becomes 1 May.
  BuildHour(y, month, d, h);
}

void DateTime::SetDay(unsigned short day) {
  int y;
  unsigned short m, d, h;
  ParseHour(y, m, d, h);
  BuildHour(y, m, day, h);
}

void DateTime::SetTime(unsigned short hour, unsigned short minute, unsigned short second) {
  int y;
  unsigned short m, d, h;
  ParseHour(y, m, d, h);
  const unsigned mi = minute + second / 60u;
  BuildHour(y, m, d, hour + mi / 60);
  // The remainder of the old microseconds keeps the part below a second. This line follows
  // BuildHour so that a throw changes nothing.
  m_microseconds = ((mi % 60) * 60 + second % 60u) * 1'000'000u + m_microseconds % 1'000'000u;
}

void DateTime::SetHour(unsigned short hour) {
  // Taking off the current hour of day gives midnight of the same day, so hour 25 means 01:00 on
  // the next day. No calendar split is needed.
  m_hours = static_cast<int32_t>(m_hours + static_cast<int64_t>(hour) - HourOfDay(m_hours));
}

void DateTime::SetMinute(unsigned short minute) {
  // Whole hours are taken out first: minute 135 adds two hours and leaves 15, and the move below
  // then stays within the hour.
  if (minute >= 60) {
    m_hours = static_cast<int32_t>(m_hours + int64_t{minute / 60});
    minute %= 60;
  }
  AddMicroseconds((static_cast<int64_t>(minute) - GetMinute()) * kMicrosecondsPerMinute);
}

void DateTime::SetSecond(unsigned short second) {
  // Moves by the difference from the current second, which leaves the smaller fields alone.
  // Setting 75 at 10:59:30 adds 45 seconds and gives 11:00:15.
  AddMicroseconds((static_cast<int64_t>(second) - GetSecond()) * kMicrosecondsPerSecond);
}

void DateTime::SetMillisecond(unsigned short millisecond) {
  AddMicroseconds((static_cast<int64_t>(millisecond) - GetMillisecond()) * 1000);
}

void DateTime::SetMicrosecond(unsigned short microsecond) {
  AddMicroseconds(static_cast<int64_t>(microsecond) - GetMicrosecond());
}

void DateTime::SetAccurateTime(unsigned short millisecond, unsigned short microsecond) {
  // Replaces everything below the second in one move; 1500 milliseconds therefore also advance the
  // second by one.
  AddMicroseconds(millisecond * int64_t{1000} + microsecond - m_microseconds % kMicrosecondsPerSecond);
}

int DateTime::GetYear() const { return Calendar::Split(DayIndex(m_hours) + 1).year; }
unsigned short DateTime::GetMonth() const { return Calendar::Split(DayIndex(m_hours) + 1).month; }
unsigned short DateTime::GetDay() const { return Calendar::Split(DayIndex(m_hours) + 1).day; }
unsigned short DateTime::GetHour() const { return HourOfDay(m_hours); }

void DateTime::GetDate(int& year, unsigned short& month, unsigned short& day) const {
  unsigned short hour;
  ParseHour(year, month, day, hour);
}

void DateTime::GetDateTime(int& year, unsigned short& month, unsigned short& day, unsigned short& hour,
                           unsigned short& minute, unsigned short& second, unsigned short& millisecond,
                           unsigned short& microsecond) const {
  ParseHour(year, month, day, hour);
  minute = GetMinute();
  second = GetSecond();
  millisecond = GetMillisecond();
  microsecond = GetMicrosecond();
}

void DateTime::GetDateTime(int* year, unsigned short* month, unsigned short* day, unsigned short* hour,
                           unsigned short* minute, unsigned short* second, unsigned short* millisecond,
                           unsigned short* microsecond) const {
  int y;
  unsigned short fields[7];
  GetDateTime(y, fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]);
  if (year)
    *year = y;
  // Must list the targets in the same order as the fields filled above, since the loop pairs them
  // by index.
  unsigned short* targets[] = {month, day, hour, minute, second, millisecond, microsecond};
  for (int i = 0; i < 7; ++i) {
    if (targets[i])
      *targets[i] = fields[i];
  }
}

void DateTime::GetTime(unsigned short& hour, unsigned short& minute, unsigned short& second) const {
  hour = GetHour();
  minute = GetMinute();
  second = GetSecond();
}

void DateTime::GetAccurateTime(unsigned short& millisecond, unsigned short& microsecond) const {
  millisecond = GetMillisecond();
  microsecond = GetMicrosecond();
}

Time DateTime::GetTime() const { return Time(GetHour(), GetMinute(), GetSecond()); }

Date DateTime::GetDate() const {
  // Straight from the day number: a date-time from a C time may lie a little
  // beyond the years a Date can be built from.
  Date date;
  date.m_day = static_cast<int32_t>(DayIndex(m_hours) + 1);
  return date;
}

unsigned short DateTime::GetDayOfYear() const {
  return static_cast<unsigned short>(Calendar::DayOfYear(DayIndex(m_hours) + 1));
}

unsigned char DateTime::GetDayOfWeek() const {
  // Calendar counts from 1 for Sunday, as Date does, while this class counts from 0.
  return static_cast<unsigned char>(Calendar::DayOfWeek(DayIndex(m_hours) + 1) - 1);
}

unsigned char DateTime::GetWeekOfYear_Monday() const {
  return static_cast<unsigned char>(Calendar::WeekOfYearMonday(DayIndex(m_hours) + 1));
}

unsigned char DateTime::GetWeekOfYear_Sunday() const {
  return static_cast<unsigned char>(Calendar::WeekOfYearSunday(DayIndex(m_hours) + 1));
}

DateTime DateTime::getCurrentTime() {
  SYSTEMTIME local;
  GetLocalTime(&local);
  FILETIME fileTime{};
  // The conversion applies no time zone, so the local clock reading survives as it stands. The
  // zeroed fileTime gives a defined value should the conversion fail.
  SystemTimeToFileTime(&local, &fileTime);
  return DateTime(fileTime);
}

DateTime DateTime::getCurrentUTCTime() {
  FILETIME fileTime;
  GetSystemTimeAsFileTime(&fileTime);
  return DateTime(fileTime);
}

void DateTime::CalendarRoll(int years, int months, int days) {
  if (years == 0 && months == 0) {
    if (!Calendar::WithinYearLimit(static_cast<double>(m_hours / Calendar::kHoursPerYear) +
                                   days / Calendar::kDaysPerYear))
      Calendar::ThrowOverflow(Calendar::kDateTimeOverflow);
    // A move by days alone needs no calendar: 24 hours a day leaves the hour of day and the
    // microseconds untouched.
    m_hours = static_cast<int32_t>(m_hours + days * int64_t{24});
    return;
  }
  int64_t dayNumber;
  if (!Calendar::RollMonths(DayIndex(m_hours) + 1, years, months, days, dayNumber))
    Calendar::ThrowOverflow(Calendar::kDateTimeOverflow);
  // RollMonths works on day numbers only, so the hour of day is added back from the old m_hours.
  m_hours = static_cast<int32_t>((dayNumber - 1) * 24 + HourOfDay(m_hours));
}

bool DateTime::IsDateEqual(const DateTime& other) const { return DayIndex(m_hours) == DayIndex(other.m_hours); }

DateTime& DateTime::operator+=(const TimeSpan& span) {
  if (!Calendar::AddHours(m_hours, m_microseconds, span.m_hours, span.m_microseconds))
    Calendar::ThrowOverflow(Calendar::kDateTimeOverflow);
  return *this;
}

DateTime& DateTime::operator-=(const TimeSpan& span) { return *this += -span; }

DateTime DateTime::operator+(const TimeSpan& span) const { return DateTime(*this) += span; }

DateTime DateTime::operator-(const TimeSpan& span) const { return DateTime(*this) -= span; }

TimeSpan DateTime::operator-(const DateTime& other) const {
  int64_t hours = static_cast<int64_t>(m_hours) - other.m_hours;
  int64_t micro = static_cast<int64_t>(m_microseconds) - other.m_microseconds;
  // Borrows an hour to keep the microseconds non-negative. A difference of -1 microsecond becomes
  // -1 hour and 3,599,999,999 microseconds, so a negative span carries its sign in the hours
  // alone.
  if (micro < 0) {
    --hours;
    micro += Calendar::kMicrosecondsPerHour;
  }
  // Checked on the 64-bit difference, before it is narrowed to the 32 bits a span holds.
  if (!Calendar::WithinYearLimit(hours / static_cast<double>(Calendar::kHoursPerYear)))
    Calendar::ThrowOverflow(Calendar::kTimeSpanOverflow);
  return TimeSpan::FromParts(static_cast<int32_t>(hours), static_cast<uint32_t>(micro));
}

// Reads in the order the output operator writes; the blank between the numbers keeps them apart.
std::istream& operator>>(std::istream& in, DateTime& time) { return in >> time.m_hours >> time.m_microseconds; }

std::ostream& operator<<(std::ostream& out, const DateTime& time) {
  return out << time.m_hours << ' ' << time.m_microseconds;
}

}  // namespace MorLib

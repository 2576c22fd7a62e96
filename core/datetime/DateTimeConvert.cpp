// DateTime to and from the C, Windows and OLE forms of a point in time.
#include <cmath>
#include <limits>

#include "core/datetime/Calendar.h"
#include "core/datetime/DateTime.h"

namespace MorLib {

namespace {

// DateTime counts hours from 1 January of year 1, 00:00. Adding one of these constants moves an
// hour count from another epoch onto that scale, and subtracting it moves back. They are 64-bit,
// so sums with the 32-bit m_hours are widened before they can overflow.
constexpr int64_t kHourOf1601 = 14'025'312;  // 1 January 1601, the start of file times
constexpr int64_t kHourOf1899 = 16'646'232;  // 30 December 1899, OLE day 0
constexpr int64_t kHourOf1970 = 17'259'888;  // 1 January 1970, C time 0
constexpr uint64_t kFileTicksPerHour = 36'000'000'000;
using Calendar::kMicrosecondsPerMinute;
using Calendar::kMicrosecondsPerSecond;
// C times whose hours still fit 32 bits.
constexpr int64_t kFirstCTime = -7'793'076'729'599;
constexpr int64_t kLastCTime = 7'668'805'532'399;
// OLE days whose hours still fit 32 bits.
constexpr double kFirstOleDay = -90'172'078;
constexpr double kLastOleDay = 88'784'892;
// The latest instant SYSTEMTIME can hold: 31 December 65535 23:59:59.999.
constexpr int32_t kLastSystemHour = 529'833'941;
constexpr uint32_t kLastSystemMicrosecond = 2'170'954'136;

}  // namespace

// Floor division keeps the microseconds non-negative for times before 1970: -1 second gives hour
// 17,259,887 and 3,599,000,000 microseconds, which is 23:59:59 on the day before. The microseconds
// argument must be below one second, because nothing here carries into m_hours.
void DateTime::SetCTime(int64_t seconds, uint32_t microseconds) {
  if (seconds < kFirstCTime || seconds > kLastCTime)
    Calendar::ThrowOverflow(Calendar::kDateTimeOverflow);
  m_hours = static_cast<int32_t>(Calendar::FloorDiv(seconds, 3600) + kHourOf1970);
  m_microseconds = static_cast<uint32_t>(Calendar::FloorMod(seconds, 3600) * kMicrosecondsPerSecond) + microseconds;
}

DateTime& DateTime::operator=(int64_t cTime) {
  SetCTime(cTime, 0);
  return *this;
}

DateTime& DateTime::operator=(const CTime& time) { return *this = time.GetTime(); }

// Linux's timeval holds 64-bit seconds, so it is checked like a C time.
DateTime& DateTime::operator=(const timeval& time) {
  // tv_usec may be negative or exceed a second; its whole seconds move into tv_sec first, so 5 s
  // and -1 us become 4 s and 999,999 us.
  int64_t seconds;
  if (__builtin_add_overflow(static_cast<int64_t>(time.tv_sec),
                             Calendar::FloorDiv(time.tv_usec, kMicrosecondsPerSecond), &seconds))
    Calendar::ThrowOverflow(Calendar::kDateTimeOverflow);
  SetCTime(seconds, static_cast<uint32_t>(Calendar::FloorMod(time.tv_usec, kMicrosecondsPerSecond)));
  return *this;
}

DateTime& DateTime::operator=(const FILETIME& time) {
  const uint64_t ticks = FileTimeTicks(time);
  // No range check is needed: even the largest 64-bit tick count is about 512 million hours, which
  // still fits m_hours after the offset. A tick is 100 ns, so the division by 10 drops the part
  // below a microsecond.
  m_hours = static_cast<int32_t>(ticks / kFileTicksPerHour + kHourOf1601);
  m_microseconds = static_cast<uint32_t>(ticks % kFileTicksPerHour / 10);
  return *this;
}

DateTime& DateTime::operator=(const SYSTEMTIME& time) {
  SetDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, time.wMilliseconds, 0);
  return *this;
}

DateTime& DateTime::operator=(const tm& time) {
  // The date comes from tm_year and tm_yday alone; tm_mon and tm_mday are not read, so the caller
  // must have filled tm_yday.
  const int64_t year = int64_t{time.tm_year} + 1900;
  if (!Calendar::WithinYearLimit(static_cast<double>(year)) ||
      !Calendar::WithinYearLimit(year + time.tm_yday / Calendar::kDaysPerYear +
                                 static_cast<double>(time.tm_hour / Calendar::kHoursPerYear)))
    Calendar::ThrowOverflow(Calendar::kDateTimeOverflow);
  // tm_yday counts from 0 and DayNumber from 1, hence the 1 added before the call and the 1 taken
  // off after it.
  m_hours = static_cast<int32_t>((Calendar::DayNumber(year, 1, time.tm_yday + int64_t{1}) - 1) * 24 + time.tm_hour);
  m_microseconds = static_cast<uint32_t>(time.tm_min * kMicrosecondsPerMinute + time.tm_sec * kMicrosecondsPerSecond);
  return *this;
}

// The OLE value is read through its linear day count, so that a time of day
// before 30 December 1899 keeps its meaning.
DateTime& DateTime::operator=(const COleDateTime& time) {
  if (time.GetStatus() != COleDateTime::valid) {
    m_hours = 0;
    m_microseconds = 0;
    return *this;
  }
  // Written as a negated conjunction so that a NaN, which fails both comparisons, is rejected as
  // well.
  if (!(time.m_dt >= kFirstOleDay && time.m_dt <= kLastOleDay))
    Calendar::ThrowOverflow(Calendar::kDateTimeOverflow);
  // OLE -1.75 means 29 December 1899 18:00; as a linear count it is -0.25 days, so the hour is
  // 16,646,232 - 6 = 16,646,226.
  const double hours = COleDateTime::LinearFromOle(time.m_dt) * 24 + kHourOf1899;
  const double whole = std::floor(hours);
  m_hours = static_cast<int32_t>(whole);
  m_microseconds = static_cast<uint32_t>((hours - whole) * Calendar::kMicrosecondsPerHour);
  return *this;
}

DateTime::operator COleDateTime() const {
  const double days =
      (m_hours - kHourOf1899 + m_microseconds / static_cast<double>(Calendar::kMicrosecondsPerHour)) / 24;
  return COleDateTime(COleDateTime::OleFromLinear(days));
}

DateTime::operator SYSTEMTIME() const {
  // Hours are negative before year 1, which the unsigned year of SYSTEMTIME cannot express, so the
  // earliest date stands in. The third value in these lists is the day of the week, ahead of the
  // day.
  if (m_hours < 0)
    return {1, 1, 1, 1, 0, 0, 0, 0};
  if (m_hours > kLastSystemHour || (m_hours == kLastSystemHour && m_microseconds > kLastSystemMicrosecond))
    return {65535, 12, 0, 31, 23, 59, 59, 999};
  int year;
  unsigned short month, day, hour;
  ParseHour(year, month, day, hour);
  return {static_cast<WORD>(year), month, GetDayOfWeek(), day, hour, GetMinute(), GetSecond(), GetMillisecond()};
}

DateTime::operator FILETIME() const {
  if (m_hours < kHourOf1601)
    return MakeFileTime(0);
  // The largest m_hours would give about 7.7e19 ticks, more than 64 bits hold, so the product is
  // formed in 128 bits and then capped.
  const unsigned __int128 ticks =
      static_cast<unsigned __int128>(m_hours - kHourOf1601) * kFileTicksPerHour + uint64_t{m_microseconds} * 10;
  return MakeFileTime(ticks > std::numeric_limits<uint64_t>::max() ? std::numeric_limits<uint64_t>::max()
                                                                   : static_cast<uint64_t>(ticks));
}

DateTime::operator timeval() const {
  timeval time;
  time.tv_sec = static_cast<int64_t>(*this);
  time.tv_usec = m_microseconds % kMicrosecondsPerSecond;
  // The seconds were rounded down; for a negative time with a fraction they are moved toward zero
  // and the fraction made negative. A quarter second before 1970 goes from -1 s and 750,000 us to
  // 0 s and -250,000 us, which the timeval assignment reads back to the same instant.
  if (time.tv_sec < 0 && time.tv_usec != 0) {
    time.tv_sec += 1;
    time.tv_usec -= kMicrosecondsPerSecond;
  }
  return time;
}

DateTime::operator tm() const {
  int year;
  unsigned short month, day, hour;
  ParseHour(year, month, day, hour);
  tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = GetMinute();
  time.tm_sec = GetSecond();
  time.tm_wday = GetDayOfWeek();
  time.tm_yday = GetDayOfYear();
  time.tm_isdst = 0;
  return time;
}

// Rounds down, also before 1970, because the microseconds are never negative and only their whole
// seconds are added.
DateTime::operator int64_t() const { return (m_hours - kHourOf1970) * 3600 + m_microseconds / kMicrosecondsPerSecond; }

DateTime::operator CTime() const { return CTime(static_cast<int64_t>(*this)); }

}  // namespace MorLib

#pragma once
// A point in time: whole hours since 1 January of year 1, 00:00, and the
// microseconds within the hour, on Date's calendar. Operations that would
// leave 244,001 years either side of year 0 throw "MorLib::DateTime Overflow"
// and keep the value.
#include <sys/time.h>

#include <compare>
#include <cstdint>
#include <ctime>
#include <iosfwd>

#include "core/datetime/Date.h"
#include "core/datetime/Time.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CTime.h"
#include "platform/base/SystemTime.h"

namespace MorLib {

class TimeSpan;

class DateTime {
 public:
  DateTime() = default;
  DateTime(int year, unsigned short month, unsigned short day, unsigned short hour, unsigned short minute,
           unsigned short second, unsigned short millisecond, unsigned short microsecond);
  // Midnight of a positive yyyymmdd.
  DateTime(int yyyymmdd);
  // A C time: seconds since 1 January 1970 00:00.
  DateTime(int64_t cTime) { *this = cTime; }
  DateTime(const tm& time) { *this = time; }
  DateTime(const timeval& time) { *this = time; }
  DateTime(const FILETIME& time) { *this = time; }
  DateTime(const SYSTEMTIME& time) { *this = time; }
  DateTime(const CTime& time) { *this = time; }
  DateTime(const COleDateTime& time) { *this = time; }

  DateTime& operator=(int64_t cTime);
  DateTime& operator=(const tm& time);
  DateTime& operator=(const timeval& time);
  DateTime& operator=(const FILETIME& time);
  DateTime& operator=(const SYSTEMTIME& time);
  DateTime& operator=(const CTime& time);
  DateTime& operator=(const COleDateTime& time);

  // Microseconds carry into milliseconds, and so on up into the days.
  void SetDateTime(int year, unsigned short month, unsigned short day, unsigned short hour, unsigned short minute,
                   unsigned short second, unsigned short millisecond, unsigned short microsecond);
  // Sets the fields whose pointers are not null.
  void SetDateTime(const int* year, const unsigned short* month, const unsigned short* day, const unsigned short* hour,
                   const unsigned short* minute, const unsigned short* second, const unsigned short* millisecond,
                   const unsigned short* microsecond);
  // The date and the time's hour, minute and second; the part below a second stays.
  void SetDateTime(const Date& date, const Time& time);
  void SetDate(int year, unsigned short month, unsigned short day);
  // Date fields normalise as in Date and keep the time of day.
  void SetYear(int year);
  void SetMonth(unsigned short month);
  void SetDay(unsigned short day);
  // Minutes and seconds above 59 carry upward, hours above 23 into the next
  // days; the part below a second stays.
  void SetTime(unsigned short hour, unsigned short minute, unsigned short second);
  // Each setter below changes its field; the whole hours of any carry move
  // into the hours.
  void SetHour(unsigned short hour);
  void SetMinute(unsigned short minute);
  void SetSecond(unsigned short second);
  void SetMillisecond(unsigned short millisecond);
  void SetMicrosecond(unsigned short microsecond);
  void SetAccurateTime(unsigned short millisecond, unsigned short microsecond);

  int GetYear() const;
  unsigned short GetMonth() const;
  unsigned short GetDay() const;
  unsigned short GetHour() const;
  unsigned short GetMinute() const { return static_cast<unsigned short>(m_microseconds / 60'000'000); }
  unsigned short GetSecond() const { return static_cast<unsigned short>(m_microseconds / 1'000'000 % 60); }
  unsigned short GetMillisecond() const { return static_cast<unsigned short>(m_microseconds / 1000 % 1000); }
  unsigned short GetMicrosecond() const { return static_cast<unsigned short>(m_microseconds % 1000); }
  void GetDate(int& year, unsigned short& month, unsigned short& day) const;
  void GetDateTime(int& year, unsigned short& month, unsigned short& day, unsigned short& hour, unsigned short& minute,
                   unsigned short& second, unsigned short& millisecond, unsigned short& microsecond) const;
  // Fills the fields whose pointers are not null.
  void GetDateTime(int* year, unsigned short* month, unsigned short* day, unsigned short* hour, unsigned short* minute,
                   unsigned short* second, unsigned short* millisecond, unsigned short* microsecond) const;
  void GetTime(unsigned short& hour, unsigned short& minute, unsigned short& second) const;
  void GetAccurateTime(unsigned short& millisecond, unsigned short& microsecond) const;
  Time GetTime() const;
  Date GetDate() const;

  unsigned short GetDayOfYear() const;  // from 0
  unsigned char GetDayOfWeek() const;   // 0 = Sunday .. 6 = Saturday
  unsigned char GetWeekOfYear_Monday() const;
  unsigned char GetWeekOfYear_Sunday() const;

  static int CalculateLeapYear(int year) { return Date::CalculateLeapYear(year); }
  static int IsLeapYear(int year) { return Date::IsLeapYear(year); }
  static unsigned short GetDayOfYear(int year, unsigned char month, unsigned char day) {
    return Date::GetDayOfYear(year, month, day);
  }
  static unsigned char GetWeekOfYear_Monday(int year, unsigned char month, unsigned char day) {
    return Date::GetWeekOfYear_Monday(year, month, day);
  }
  static unsigned char GetWeekOfYear_Sunday(int year, unsigned char month, unsigned char day) {
    return Date::GetWeekOfYear_Sunday(year, month, day);
  }
  // 0 = Sunday .. 6 = Saturday.
  static unsigned char GetDayOfWeek(int year, unsigned char month, unsigned char day) {
    return static_cast<unsigned char>(Date::GetDayOfWeek(year, month, day) - 1);
  }

  // The local time of the platform clock, to the millisecond.
  static DateTime getCurrentTime();
  static DateTime getCurrentUTCTime();

  // Moves the date part as Date::CalendarRoll does and keeps the time of day.
  void CalendarRoll(int years, int months, int days);
  bool IsDateEqual(const DateTime& other) const;

  DateTime& operator+=(const TimeSpan& span);
  DateTime& operator-=(const TimeSpan& span);
  DateTime operator+(const TimeSpan& span) const;
  DateTime operator-(const TimeSpan& span) const;
  // This minus the other; throws "MorLib::TimeSpan Overflow" beyond the year limit.
  TimeSpan operator-(const DateTime& other) const;

  bool operator==(const DateTime&) const = default;
  auto operator<=>(const DateTime&) const = default;

  // C time: seconds since 1970, 64-bit, without limit.
  operator int64_t() const;
  operator tm() const;
  // A negative time has whole seconds and microseconds of the same sign.
  operator timeval() const;
  // 0 before 1601; all bits set beyond what 64-bit ticks hold.
  operator FILETIME() const;
  // 1 January of year 1 before it; 31 December 65535 23:59:59.999 after the
  // last instant the Windows form reaches.
  operator SYSTEMTIME() const;
  operator CTime() const;
  // Not valid outside the OLE range (years 100 to 9999).
  operator COleDateTime() const;
  void ConvertTo_time_t(int64_t& time) const { time = *this; }
  void ConvertTo_tm(tm& time) const { time = *this; }
  void ConvertTo_timeval(timeval& time) const { time = *this; }
  void ConvertTo_FileTime(FILETIME& time) const { time = *this; }
  void ConvertTo_SystemTime(SYSTEMTIME& time) const { time = *this; }
  void ConvertTo_CTime(CTime& time) const { time = *this; }
  void ConvertTo_COleDateTime(COleDateTime& time) const { time = *this; }

 private:
  friend class TimeSpan;
  friend std::istream& operator>>(std::istream& in, DateTime& time);
  friend std::ostream& operator<<(std::ostream& out, const DateTime& time);

  // Sets the hours from a date and an hour, which may run into the next
  // days; the microseconds stay.
  void BuildHour(int year, unsigned short month, unsigned short day, unsigned hour);
  void ParseHour(int& year, unsigned short& month, unsigned short& day, unsigned short& hour) const;
  // Moves the microseconds by delta, carrying whole hours into the hours.
  void AddMicroseconds(int64_t delta);
  // A C time plus microseconds below its second.
  void SetCTime(int64_t seconds, uint32_t microseconds);

  int32_t m_hours = 0;
  uint32_t m_microseconds = 0;
};

// The hours and the microseconds as two decimal integers with a blank between.
std::istream& operator>>(std::istream& in, DateTime& time);
std::ostream& operator<<(std::ostream& out, const DateTime& time);

}  // namespace MorLib

#pragma once
// COleDateTime: the OLE date-time, a day count from 30 December 1899 00:00
// whose fraction is the time of day.
//
// Before day 0 the integer part counts days backwards while the fraction
// still runs forward from midnight (-1.25 is 29 December 1899 06:00), so
// comparisons work on the "linear" day count, where later always means larger.
#include <compare>

#include "platform/base/CString.h"
#include "platform/base/SystemTime.h"

class COleDateTime {
 public:
  // Written to files as 32-bit 0/1/2: the values must not change.
  enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTime() = default;
  // Valid when the value lies between 1 January 100 00:00:00 and
  // 31 December 9999 23:59:59 once rounded to the second.
  COleDateTime(double dt);
  // Invalid, with m_dt 0, when any field is out of range.
  COleDateTime(int year, int month, int day, int hour, int minute, int second);
  // Now, to the second, from the program's clock.
  static COleDateTime GetCurrentTime();

  // 0 on success; 1 when a field is out of range (the value becomes invalid, m_dt 0).
  int SetDateTime(int year, int month, int day, int hour, int minute, int second);
  int SetDate(int year, int month, int day);
  int SetTime(int hour, int minute, int second);

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }
  // A status as stored in files: a number that is none of the three is invalid.
  static DateTimeStatus StatusFromInt(int32_t status) {
    return status == valid || status == null ? static_cast<DateTimeStatus>(status) : invalid;
  }

  // All fields of the value rounded to the nearest second, wMilliseconds 0;
  // false when not valid.
  bool GetAsSystemTime(SYSTEMTIME& time) const;
  // Fields of the value rounded to the nearest second; -1 when not valid.
  int GetYear() const { return GetField(&Fields::year); }
  int GetMonth() const { return GetField(&Fields::month); }
  int GetDay() const { return GetField(&Fields::day); }
  int GetHour() const { return GetField(&Fields::hour); }
  int GetMinute() const { return GetField(&Fields::minute); }
  int GetSecond() const { return GetField(&Fields::second); }
  int GetDayOfWeek() const { return GetField(&Fields::dayOfWeek); }
  int GetDayOfYear() const { return GetField(&Fields::dayOfYear); }

  // Equal: same status and, when valid, less than half a second apart.
  // Two invalid values are never equal.
  bool operator==(const COleDateTime& other) const;
  // Orders two valid values; unordered (every relation false) otherwise.
  std::partial_ordering operator<=>(const COleDateTime& other) const;

  // strftime-style mask (%Y %y %m %d %H %M %S %I %p %j %w %a %A %b %B %%,
  // with '#' dropping leading zeros) in English whatever the locale.
  // nullptr gives "%Y-%m-%d %H:%M:%S", or "%Y-%m-%d" at midnight.
  CString Format(const char16_t* mask = nullptr) const;

  // Between an OLE value and the linear day count, for converting to and
  // from other time forms.
  static double LinearFromOle(double dt);
  static double OleFromLinear(double linear);

  double m_dt = 0.0;
  DateTimeStatus m_status = valid;

 private:
  struct Fields {
    int year, month, day, hour, minute, second;
    int dayOfWeek;  // 1 = Sunday .. 7 = Saturday
    int dayOfYear;  // 1 = 1 January
  };

  // The one bridge between fields and day counts. LinearFromFields fails on
  // an out-of-range field; FieldsFromLinear rounds to the second and fails
  // outside the supported range.
  static bool LinearFromFields(int year, int month, int day, int hour, int minute, int second,
                               double& linear);
  static bool FieldsFromLinear(double linear, Fields& fields);

  // False unless the status is valid and m_dt is in range.
  bool GetFields(Fields& fields) const;
  int GetField(int Fields::*field) const;
};

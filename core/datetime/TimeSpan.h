#pragma once
// The signed difference of two date-times: whole hours (carrying the sign)
// plus 0 to 3,599,999,999 microseconds. Operations beyond 244,001 years throw
// "MorLib::TimeSpan Overflow" and keep the value.
#include <compare>
#include <cstdint>

#include "core/datetime/DateTime.h"
#include "platform/base/COleDateTimeSpan.h"
#include "platform/base/CTimeSpan.h"

namespace MorLib {

class TimeSpan {
 public:
  TimeSpan() = default;
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds, int microseconds);
  TimeSpan(const CTimeSpan& span) { *this = span; }
  TimeSpan(const COleDateTimeSpan& span) { *this = span; }
  // Seconds beyond 32-bit hours throw "MorLib::DateTime Overflow".
  TimeSpan& operator=(const CTimeSpan& span);
  // Not valid gives 0; beyond 32-bit hours the hours are clamped.
  TimeSpan& operator=(const COleDateTimeSpan& span);

  void SetSpanTime(int days, int hours, int minutes, int seconds, int milliseconds, int microseconds);
  // Without floor a negative span gives parts that are all 0 or negative;
  // with it, negative days and a time of day from 0.
  void GetSpanTime(int& days, int& hours, int& minutes, int& seconds, int& milliseconds, int& microseconds,
                   bool floor) const;

  TimeSpan operator-() const;
  TimeSpan& operator+=(const TimeSpan& span);
  TimeSpan& operator-=(const TimeSpan& span);
  TimeSpan operator+(const TimeSpan& span) const;
  TimeSpan operator-(const TimeSpan& span) const;
  DateTime operator+(const DateTime& time) const { return time + *this; }

  double GetTotalDays() const;
  double GetTotalHours() const;
  double GetTotalMinutes() const;
  double GetTotalSeconds() const;
  double GetTotalMilliSeconds() const;
  double GetTotalMicroSeconds() const;

  bool operator==(const TimeSpan&) const = default;
  auto operator<=>(const TimeSpan&) const = default;

  // Whole seconds, clamped to 32 bits.
  operator CTimeSpan() const;
  // The total days.
  operator COleDateTimeSpan() const;
  void ConvertTo_CTimeSpan(CTimeSpan& span) const { span = *this; }
  void ConvertTo_COleDateTimeSpan(COleDateTimeSpan& span) const { span = *this; }

 private:
  friend class DateTime;

  static TimeSpan FromParts(int32_t hours, uint32_t microseconds);

  int32_t m_hours = 0;
  uint32_t m_microseconds = 0;
};

}  // namespace MorLib

#pragma once
// A time of day in whole seconds since midnight, exchanged as the integer
// hhmmss. Only TimeRoll keeps it within one day; it never throws.
#include <compare>
#include <cstdint>

namespace MorLib {

class Time {
 public:
  Time() = default;
  Time(int hhmmss) { SetInt(hhmmss); }
  // Each field taken modulo its range (truncating).
  Time(int hour, int minute, int second);

  void SetInt(int hhmmss);
  void operator=(int hhmmss) { SetInt(hhmmss); }
  // The fields without remainders: large values run into the next field.
  void SetTime(int hour, int minute, int second);
  void SetHour(int hour);
  void SetMinute(int minute);
  void SetSecond(int second);

  int GetHour() const { return m_seconds / 3600; }
  int GetMinute() const { return m_seconds % 3600 / 60; }
  int GetSecond() const { return m_seconds % 60; }
  int GetInt() const;
  int GetTotalSec() const { return m_seconds; }
  Time GetTime() const { return *this; }

  // Adds the amounts and wraps into one day; returns the days carried,
  // rounded toward minus infinity.
  int TimeRoll(int hours, int minutes, int seconds);

  bool operator==(const Time&) const = default;
  auto operator<=>(const Time&) const = default;

 private:
  int32_t m_seconds = 0;
};

}  // namespace MorLib

/*
 * Keeps a time of day as one signed count of seconds and converts it to and from hour, minute and
 * second. Each setter replaces its own field and keeps the others, with any excess running into
 * the larger fields.
 */
#include "core/datetime/Time.h"

#include "core/datetime/Calendar.h"

namespace MorLib {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Out-of-range amounts wrap as 32-bit arithmetic does.
int32_t Wrap(int64_t seconds) { return static_cast<int32_t>(seconds); }

}  // namespace

Time::Time(int hour, int minute, int second) {
  SetHour(hour % 24);
  SetMinute(minute % 60);
  SetSecond(second % 60);
}

void Time::SetInt(int hhmmss) {
  m_seconds = Wrap(hhmmss / 10000 * int64_t{3600} + hhmmss % 10000 / 100 * int64_t{60} + hhmmss % 100);
}

int Time::GetInt() const { return Wrap(GetHour() * int64_t{10000} + GetMinute() * 100 + GetSecond()); }

// The order matters: 1, 70, 5 gives 3600, then 7800, then 7805 seconds, or 02:10:05. Setting the
// hour last would discard the hour carried from the 70 minutes.
void Time::SetTime(int hour, int minute, int second) {
  SetHour(hour);
  SetMinute(minute);
  SetSecond(second);
}

void Time::SetHour(int hour) { m_seconds = Wrap(hour * int64_t{3600} + m_seconds % 3600); }

void Time::SetMinute(int minute) {
  m_seconds = Wrap(m_seconds / 3600 * int64_t{3600} + minute * int64_t{60} + m_seconds % 60);
}

void Time::SetSecond(int second) { m_seconds = Wrap(m_seconds / 60 * int64_t{60} + second); }

int Time::TimeRoll(int hours, int minutes, int seconds) {
  // Summed in 64 bits; midnight rolled by -1 second gives 86399 and returns -1.
  const int64_t sum = m_seconds + hours * int64_t{3600} + minutes * int64_t{60} + seconds;
  m_seconds = static_cast<int32_t>(Calendar::FloorMod(sum, kSecondsPerDay));
  return static_cast<int>(Calendar::FloorDiv(sum, kSecondsPerDay));
}

}  // namespace MorLib

/*
 * Keeps a span as signed whole hours plus microseconds into the hour, which are never negative. A
 * negative span therefore rounds its hours down and counts forward: -1 microsecond is hour -1 and
 * 3,599,999,999 microseconds. Setters and conversions from other types bring their input to this
 * form by rounding down. Addition and subtraction all end in operator+=, where the range is
 * checked.
 */
#include "core/datetime/TimeSpan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/datetime/Calendar.h"

namespace MorLib {

namespace {

constexpr double kDayLimit = 89'425'000;
constexpr int64_t kMicrosecondsPerDay = 24 * Calendar::kMicrosecondsPerHour;
constexpr double kMicrosecondsPerHour = static_cast<double>(Calendar::kMicrosecondsPerHour);
constexpr int32_t kMaxHours = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinHours = std::numeric_limits<int32_t>::min();

}  // namespace

TimeSpan TimeSpan::FromParts(int32_t hours, uint32_t microseconds) {
  TimeSpan span;
  span.m_hours = hours;
  span.m_microseconds = microseconds;
  return span;
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds, int microseconds) {
  SetSpanTime(days, hours, minutes, seconds, milliseconds, microseconds);
}

void TimeSpan::SetSpanTime(int days, int hours, int minutes, int seconds, int milliseconds, int microseconds) {
  // The limit equals 2,146,200,000 hours, about 1.28 million short of the 32-bit maximum.
  // Milliseconds and microseconds are left out of the test because, even at the int limits, they
  // add less than 600 hours.
  if (std::abs(static_cast<double>(days)) > kDayLimit ||
      std::abs(days + hours / 24.0 + minutes / 1440.0 + seconds / 86400.0) > kDayLimit)
    Calendar::ThrowOverflow(Calendar::kTimeSpanOverflow);
  const int64_t t = (minutes * int64_t{60} + seconds) * 1'000'000 + milliseconds * int64_t{1000} + microseconds;
  m_hours = static_cast<int32_t>(days * int64_t{24} + hours + Calendar::FloorDiv(t, Calendar::kMicrosecondsPerHour));
  m_microseconds = static_cast<uint32_t>(Calendar::FloorMod(t, Calendar::kMicrosecondsPerHour));
}

void TimeSpan::GetSpanTime(int& days, int& hours, int& minutes, int& seconds, int& milliseconds, int& microseconds,
                           bool floor) const {
  // Even the extreme hours give about 7.7e18 microseconds, which fits 64 bits.
  const int64_t t = m_hours * Calendar::kMicrosecondsPerHour + m_microseconds;
  int64_t d = t / kMicrosecondsPerDay;
  int64_t r = t % kMicrosecondsPerDay;
  // For -1.5 hours, plain division gives 0 days, -1 hour and -30 minutes, every part zero or
  // negative. With floor set it gives -1 day, 22 hours and 30 minutes, so only the days are
  // negative.
  if (floor && r < 0) {
    --d;
    r += kMicrosecondsPerDay;
  }
  days = static_cast<int>(d);
  microseconds = static_cast<int>(r % 1000);
  milliseconds = static_cast<int>(r / 1000 % 1000);
  seconds = static_cast<int>(r / 1'000'000 % 60);
  minutes = static_cast<int>(r / 60'000'000 % 60);
  hours = static_cast<int>(r / Calendar::kMicrosecondsPerHour);
}

TimeSpan TimeSpan::operator-() const {
  // The microseconds must stay non-negative, so an hour is borrowed: 1 hour and 900,000,000 us
  // becomes -2 hours and 2,700,000,000 us. In 64 bits even the smallest hours negate here, giving
  // the largest after the borrow.
  if (m_microseconds != 0)
    return FromParts(static_cast<int32_t>(-int64_t{m_hours} - 1),
                     static_cast<uint32_t>(Calendar::kMicrosecondsPerHour - m_microseconds));
  // The smallest hours have no negation; they give the largest.
  return FromParts(m_hours == kMinHours ? kMaxHours : -m_hours, 0);
}

TimeSpan& TimeSpan::operator+=(const TimeSpan& span) {
  if (!Calendar::AddHours(m_hours, m_microseconds, span.m_hours, span.m_microseconds))
    Calendar::ThrowOverflow(Calendar::kTimeSpanOverflow);
  return *this;
}

TimeSpan& TimeSpan::operator-=(const TimeSpan& span) { return *this += -span; }

TimeSpan TimeSpan::operator+(const TimeSpan& span) const { return TimeSpan(*this) += span; }

TimeSpan TimeSpan::operator-(const TimeSpan& span) const { return TimeSpan(*this) -= span; }

double TimeSpan::GetTotalDays() const { return m_hours / 24.0 + m_microseconds / (24 * kMicrosecondsPerHour); }

double TimeSpan::GetTotalHours() const { return m_hours + m_microseconds / kMicrosecondsPerHour; }

double TimeSpan::GetTotalMinutes() const { return m_hours * 60.0 + m_microseconds / 60'000'000.0; }

double TimeSpan::GetTotalSeconds() const { return m_hours * 3600.0 + m_microseconds / 1'000'000.0; }

double TimeSpan::GetTotalMilliSeconds() const {
  // The integer division drops the part below a millisecond, so the total is whole and rounded
  // down: -1 microsecond gives -1.
  return m_hours * 3'600'000.0 + static_cast<double>(m_microseconds / 1000);
}

double TimeSpan::GetTotalMicroSeconds() const { return m_hours * kMicrosecondsPerHour + m_microseconds; }

TimeSpan& TimeSpan::operator=(const CTimeSpan& span) {
  const int64_t hours = Calendar::FloorDiv(span.GetTotalSeconds(), 3600);
  if (hours < kMinHours || hours > kMaxHours)
    Calendar::ThrowOverflow(Calendar::kDateTimeOverflow);
  m_hours = static_cast<int32_t>(hours);
  m_microseconds = static_cast<uint32_t>(Calendar::FloorMod(span.GetTotalSeconds(), 3600) * 1'000'000);
  return *this;
}

// Beyond the 32-bit hours the span becomes the largest or smallest whole
// hours; a NaN counts as not valid.
TimeSpan& TimeSpan::operator=(const COleDateTimeSpan& span) {
  const double hours = span.m_span * 24;
  if (span.GetStatus() != COleDateTimeSpan::valid || std::isnan(hours)) {
    *this = TimeSpan();
  } else if (hours > kMaxHours) {
    *this = FromParts(kMaxHours, 0);
  } else if (hours < -kMaxHours) {
    *this = FromParts(kMinHours, 0);
  } else {
    // Rounding down leaves a non-negative fraction: -0.75 hours becomes hour -1 and 900,000,000
    // us.
    const double whole = std::floor(hours);
    *this = FromParts(static_cast<int32_t>(whole), static_cast<uint32_t>((hours - whole) * kMicrosecondsPerHour));
  }
  return *this;
}

TimeSpan::operator CTimeSpan() const {
  // A span can reach about 7.7e12 seconds, so it is held to the 32-bit range, roughly 68 years
  // either way. The cast then cuts toward zero: -1.5 seconds gives -1.
  const double seconds = std::clamp(GetTotalSeconds(), static_cast<double>(std::numeric_limits<int32_t>::min()),
                                    static_cast<double>(std::numeric_limits<int32_t>::max()));
  return CTimeSpan(static_cast<int64_t>(seconds));
}

TimeSpan::operator COleDateTimeSpan() const { return COleDateTimeSpan(GetTotalDays()); }

}  // namespace MorLib

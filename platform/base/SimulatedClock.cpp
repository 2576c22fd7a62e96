/*
 * Keeps UTC and elapsed time as separate tick counters that Advance moves by the same amount, and
 * derives local time from UTC and the zone's bias.
 */
#include "platform/base/SimulatedClock.h"

#include <stdexcept>
#include <utility>

SimulatedClock::SimulatedClock(const SYSTEMTIME& localTime, TimeZoneInfo zone) : m_zone(std::move(zone)) {
  FILETIME local;
  if (!SystemTimeToFileTime(&localTime, &local))
    throw std::invalid_argument("SimulatedClock: local time out of range");
  // With a bias of -480, local 08:00 becomes 00:00 UTC. The negative product wraps in the cast,
  // and the unsigned addition wraps it back.
  m_utc = FileTimeTicks(local) + static_cast<uint64_t>(m_zone.bias * kTicksPerMinute);
  SetClock(this);
}

SimulatedClock::~SimulatedClock() { SetClock(nullptr); }

void SimulatedClock::Advance(uint64_t milliseconds) {
  m_utc += milliseconds * kTicksPerMillisecond;
  m_sinceStart += milliseconds * kTicksPerMillisecond;
}

SYSTEMTIME SimulatedClock::LocalTime() const {
  const FILETIME local = MakeFileTime(m_utc - static_cast<uint64_t>(m_zone.bias * kTicksPerMinute));
  SYSTEMTIME time{};
  FileTimeToSystemTime(&local, &time);
  return time;
}

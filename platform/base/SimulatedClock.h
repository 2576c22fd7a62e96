#pragma once
// A clock that stands still until told to move, for running code on
// simulated time. It installs itself as the program's clock for its lifetime.
#include <atomic>

#include "platform/base/Clock.h"

class SimulatedClock final : public Clock {
 public:
  // Starts at the given local time of the zone (years 1601 to 9999).
  explicit SimulatedClock(const SYSTEMTIME& localTime, TimeZoneInfo zone = {-480, u"CST"});
  ~SimulatedClock() override;
  SimulatedClock(const SimulatedClock&) = delete;
  SimulatedClock& operator=(const SimulatedClock&) = delete;

  // Moves every reading forward together.
  void Advance(uint64_t milliseconds);

  uint64_t UtcFileTime() const override { return m_utc.load(); }
  SYSTEMTIME LocalTime() const override;
  uint64_t Milliseconds() const override { return m_sinceStart.load() / kTicksPerMillisecond; }
  // Nanoseconds, as the system clock counts, so that a frequency read once
  // holds whichever clock was installed then.
  int64_t PerformanceCounter() const override { return static_cast<int64_t>(m_sinceStart.load()) * 100; }
  int64_t PerformanceFrequency() const override { return 1'000'000'000; }
  TimeZoneInfo TimeZone() const override { return m_zone; }

 private:
  static constexpr uint64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;

  // Read by the program's threads while the test advances them.
  std::atomic<uint64_t> m_utc{0};
  // Counter and ticks start one hour after a simulated boot, never at 0.
  std::atomic<uint64_t> m_sinceStart{3600 * kTicksPerSecond};
  TimeZoneInfo m_zone;
};

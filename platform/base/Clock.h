#pragma once
// The program's one clock. Everything that reads "now" (local time, UTC file
// time, millisecond ticks, the performance counter, the time zone) goes
// through it, so that a test can run the program on simulated time.
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/SystemTime.h"
#include "platform/base/Types.h"

union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
};

struct TimeZoneInfo {
  LONG bias;             // minutes, UTC = local time + bias (UTC+8 gives -480)
  CString standardName;  // the zone's standard-time name
};

class Clock {
 public:
  virtual ~Clock() = default;
  // 100-nanosecond ticks since 1 January 1601 00:00 UTC.
  virtual uint64_t UtcFileTime() const = 0;
  virtual SYSTEMTIME LocalTime() const = 0;
  // Monotonic milliseconds from an arbitrary start.
  virtual uint64_t Milliseconds() const = 0;
  // Monotonic counts, PerformanceFrequency() of them a second; a frequency
  // of 0 means the machine has no counter.
  virtual int64_t PerformanceCounter() const = 0;
  virtual int64_t PerformanceFrequency() const = 0;
  virtual TimeZoneInfo TimeZone() const = 0;
};

// Replaces the clock for the whole process; nullptr restores the system clock.
// The caller keeps the clock alive while it is installed. Returns once no
// other thread reads the clock it replaced, which may then be destroyed
// after the caller's own readings under way (a `GetClock()` in the same full
// expression) have ended. Two threads that each hold a reading must not
// install clocks at the same time: each would wait for the other's reading.
void SetClock(Clock* clock);

// The installed clock, for one reading: it stays installed while the
// reading lasts, to the end of the full expression `GetClock().Milliseconds()`.
class InstalledClock {
 public:
  InstalledClock();
  ~InstalledClock();
  InstalledClock(const InstalledClock&) = delete;
  InstalledClock& operator=(const InstalledClock&) = delete;

  uint64_t UtcFileTime() const { return m_clock.UtcFileTime(); }
  SYSTEMTIME LocalTime() const { return m_clock.LocalTime(); }
  uint64_t Milliseconds() const { return m_clock.Milliseconds(); }
  int64_t PerformanceCounter() const { return m_clock.PerformanceCounter(); }
  int64_t PerformanceFrequency() const { return m_clock.PerformanceFrequency(); }
  TimeZoneInfo TimeZone() const { return m_clock.TimeZone(); }
  bool Is(const Clock& clock) const { return &m_clock == &clock; }

 private:
  const Clock& m_clock;
};

InstalledClock GetClock();

void GetLocalTime(SYSTEMTIME* time);
void GetSystemTimeAsFileTime(FILETIME* time);
// Wraps to 0 after 49.7 days, as on Windows.
DWORD GetTickCount();
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
// FALSE, with 0, when there is no counter.
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

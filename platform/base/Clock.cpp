#include "platform/base/Clock.h"

#include <time.h>

#include <atomic>
#include <thread>

#include "platform/base/TextConvert.h"

namespace {

timespec Now(clockid_t id) {
  timespec ts;
  clock_gettime(id, &ts);
  return ts;
}

class SystemClock final : public Clock {
 public:
  uint64_t UtcFileTime() const override {
    const timespec ts = Now(CLOCK_REALTIME);
    return FileTimeTicks(UnixTimeToFileTime(ts.tv_sec, ts.tv_nsec));
  }

  SYSTEMTIME LocalTime() const override {
    const timespec ts = Now(CLOCK_REALTIME);
    tm local;
    localtime_r(&ts.tv_sec, &local);
    return {static_cast<WORD>(local.tm_year + 1900), static_cast<WORD>(local.tm_mon + 1),
            static_cast<WORD>(local.tm_wday),        static_cast<WORD>(local.tm_mday),
            static_cast<WORD>(local.tm_hour),        static_cast<WORD>(local.tm_min),
            static_cast<WORD>(local.tm_sec),         static_cast<WORD>(ts.tv_nsec / 1'000'000)};
  }

  uint64_t Milliseconds() const override {
    const timespec ts = Now(CLOCK_MONOTONIC);
    return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1'000'000;
  }

  int64_t PerformanceCounter() const override {
    const timespec ts = Now(CLOCK_MONOTONIC);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
  }

  int64_t PerformanceFrequency() const override { return 1'000'000'000; }

  // The standard zone, as the Windows C runtime's _timezone and _tzname[0].
  // Read from localtime_r's answer for a moment outside summer time: the
  // globals themselves are rewritten, through a null name, by any thread's
  // localtime_r.
  TimeZoneInfo TimeZone() const override {
    tzset();
    const tm standard = StandardTime();
    return {static_cast<LONG>(-standard.tm_gmtoff / 60), FromUtf8(standard.tm_zone ? standard.tm_zone : "")};
  }

 private:
  // Now, or in summer time mid-January or, south of the equator, mid-July.
  static tm StandardTime() {
    const time_t now = time(nullptr);
    tm local;
    localtime_r(&now, &local);
    for (int month : {0, 6}) {
      if (local.tm_isdst <= 0)
        break;
      tm day{};
      day.tm_year = local.tm_year;
      day.tm_mon = month;
      day.tm_mday = 15;
      day.tm_hour = 12;
      const time_t at = timegm(&day);
      localtime_r(&at, &local);
    }
    return local;
  }
};

// Never destroyed: threads still running at exit read the clock.
const Clock& TheSystemClock() {
  static const Clock* clock = new SystemClock;
  return *clock;
}

std::atomic<Clock*> g_clock{nullptr};
// The readings under way in the whole process, and those of this thread. A
// reading counts itself before it looks at g_clock, and SetClock looks at the
// count after it replaced g_clock (both sequentially consistent): a count of
// other threads' readings of 0 seen then means every later reading of
// theirs sees the new clock. The thread's own readings are left out: they
// cannot end while it waits in SetClock, and it knows what it holds.
std::atomic<int> g_readings{0};
thread_local int t_readings = 0;

const Clock& CountedClock() {
  ++t_readings;
  g_readings.fetch_add(1);
  const Clock* clock = g_clock.load();
  return clock ? *clock : TheSystemClock();
}

}  // namespace

void SetClock(Clock* clock) {
  g_clock.store(clock);
  while (g_readings.load() != t_readings)
    std::this_thread::yield();
}

InstalledClock::InstalledClock() : m_clock(CountedClock()) {}

InstalledClock::~InstalledClock() {
  g_readings.fetch_sub(1);
  --t_readings;
}

InstalledClock GetClock() { return {}; }

void GetLocalTime(SYSTEMTIME* time) { *time = GetClock().LocalTime(); }

void GetSystemTimeAsFileTime(FILETIME* time) { *time = MakeFileTime(GetClock().UtcFileTime()); }

DWORD GetTickCount() { return static_cast<DWORD>(GetClock().Milliseconds()); }

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  count->QuadPart = GetClock().PerformanceCounter();
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  frequency->QuadPart = GetClock().PerformanceFrequency();
  return frequency->QuadPart != 0 ? TRUE : FALSE;
}

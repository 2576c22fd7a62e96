#include "platform/base/Clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <string>

#include "platform/base/SimulatedClock.h"

namespace {

constexpr SYSTEMTIME kLocal = {2013, 1, 6, 5, 9, 7, 3, 4};

SYSTEMTIME UtcNow() {
  FILETIME utc;
  GetSystemTimeAsFileTime(&utc);
  SYSTEMTIME fields{};
  EXPECT_TRUE(FileTimeToSystemTime(&utc, &fields));
  return fields;
}

TEST(SimulatedClockTest, DrivesEveryReading) {
  SimulatedClock clock(kLocal, {-480, u"CST"});
  EXPECT_TRUE(GetClock().Is(clock));

  SYSTEMTIME local;
  GetLocalTime(&local);
  EXPECT_EQ(local.wYear, 2013);
  EXPECT_EQ(local.wDay, 5);
  EXPECT_EQ(local.wDayOfWeek, 6);
  EXPECT_EQ(local.wHour, 9);
  EXPECT_EQ(local.wMilliseconds, 4);

  // UTC is local time plus the bias: 01:07:03.004.
  const SYSTEMTIME utc = UtcNow();
  EXPECT_EQ(utc.wHour, 1);
  EXPECT_EQ(utc.wMinute, 7);

  LARGE_INTEGER frequency, before, after;
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  QueryPerformanceCounter(&before);
  const DWORD ticks = GetTickCount();
  EXPECT_NE(before.QuadPart, 0);

  clock.Advance(1500);
  QueryPerformanceCounter(&after);
  EXPECT_EQ(after.QuadPart - before.QuadPart, frequency.QuadPart * 3 / 2);
  EXPECT_EQ(GetTickCount() - ticks, 1500u);
  GetLocalTime(&local);
  EXPECT_EQ(local.wSecond, 4);
  EXPECT_EQ(local.wMilliseconds, 504);
  EXPECT_EQ(GetClock().TimeZone().bias, -480);
  EXPECT_EQ(GetClock().TimeZone().standardName, u"CST");
}

TEST(SimulatedClockTest, LocalTimeCrossesMidnightByTheBias) {
  SimulatedClock clock({2013, 1, 2, 1, 3, 0, 0, 0}, {-480, u"CST"});
  const SYSTEMTIME utc = UtcNow();
  EXPECT_EQ(utc.wYear, 2012);
  EXPECT_EQ(utc.wDay, 31);
  EXPECT_EQ(utc.wHour, 19);
}

TEST(SimulatedClockTest, LeavingPutsBackTheSystemClock) {
  {
    SimulatedClock clock(kLocal);
    EXPECT_TRUE(GetClock().Is(clock));
  }
  EXPECT_NE(GetClock().LocalTime().wYear, kLocal.wYear);
}

// A timer thread read the clock a test had just destroyed (a sanitizer build
// reported an invalid vptr): a clock leaves only once no thread reads it.
TEST(SimulatedClockTest, AClockLeavesOnlyOnceNoThreadReadsIt) {
  std::atomic<bool> done{false};
  std::thread reader([&] {
    while (!done)
      GetTickCount();
  });
  for (int i = 0; i < 2000; ++i)
    std::make_unique<SimulatedClock>(kLocal);  // installed, then left and freed
  done = true;
  reader.join();
}

// A clock made from a reading of the installed one,
// `SimulatedClock clock(now, GetClock().TimeZone())`, installs itself while
// its own thread still holds that reading, and SetClock waited for it
// forever. The child process ends by the alarm if it hangs.
TEST(SimulatedClockTest, InstallingWithinAReadingDoesNotWaitForIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        alarm(60);
        const SimulatedClock clock(kLocal, GetClock().TimeZone());
        _exit(GetClock().Is(clock) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// SetClock still waits for the readings of other threads: the clock a
// thread is reading stays until its reading has ended.
TEST(SimulatedClockTest, InstallingWaitsForAnotherThreadsReading) {
  SimulatedClock replacement(kLocal);
  std::mutex lock;
  std::condition_variable changed;
  bool holding = false;
  bool release = false;
  std::atomic<bool> readingEnds{false};
  std::thread reader([&] {
    const InstalledClock reading;
    std::unique_lock hold(lock);
    holding = true;
    changed.notify_all();
    changed.wait(hold, [&] { return release; });
    readingEnds = true;
  });
  {
    std::unique_lock hold(lock);
    changed.wait(hold, [&] { return holding; });
  }
  bool endedFirst = false;
  std::thread installer([&] {
    SetClock(nullptr);
    endedFirst = readingEnds;
  });
  // The installer has put the system clock back and now waits for the reader.
  while (GetClock().Is(replacement))
    std::this_thread::yield();
  {
    const std::lock_guard hold(lock);
    release = true;
  }
  changed.notify_all();
  installer.join();
  reader.join();
  EXPECT_TRUE(endedFirst);
}

// Sets TZ for one test and restores it.
class TimeZoneEnvironment {
 public:
  explicit TimeZoneEnvironment(const char* zone) {
    if (const char* old = getenv("TZ"))
      m_old = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZoneEnvironment() {
    if (m_old)
      setenv("TZ", m_old->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> m_old;
};

TEST(SystemClockTest, TimeZoneBiasHasTheWindowsSign) {
  struct Case {
    const char* tz;
    LONG bias;
    const char16_t* name;
  };
  const Case cases[] = {{"CST-8", -480, u"CST"},
                        {"EST5EDT", 300, u"EST"},
                        {"AEST-10AEDT,M10.1.0,M4.1.0/3", -600, u"AEST"},
                        {"UTC0", 0, u"UTC"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz);
    TimeZoneEnvironment zone(c.tz);
    const TimeZoneInfo info = GetClock().TimeZone();
    EXPECT_EQ(info.bias, c.bias);
    EXPECT_EQ(info.standardName, c.name);
  }
}

// glibc's localtime_r blanks the zone-name globals while it reads a zone
// file, so a reading beside it must not take the name from them.
TEST(SystemClockTest, TheZoneReadsWhileAnotherThreadConvertsTimes) {
  const char* file = "/usr/share/zoneinfo/Asia/Shanghai";
  if (access(file, R_OK) != 0)
    GTEST_SKIP() << "no zone file";
  TimeZoneEnvironment zone(file);
  std::atomic<bool> done{false};
  std::thread converter([&] {
    for (time_t at = 0; !done.load(); at += 86'400) {
      tm parts;
      localtime_r(&at, &parts);
    }
  });
  for (int i = 0; i < 200'000; ++i) {
    const TimeZoneInfo info = GetClock().TimeZone();
    if (info.bias != -480 || info.standardName != u"CST") {
      ADD_FAILURE() << "reading " << i << " gave " << info.bias;
      break;
    }
  }
  done = true;
  converter.join();
}

TEST(SystemClockTest, FileTimeCountsFrom1601) {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const int64_t seconds = static_cast<int64_t>(FileTimeTicks(now) / 10'000'000) - 11'644'473'600;
  EXPECT_NEAR(static_cast<double>(seconds), static_cast<double>(time(nullptr)), 60);
}

}  // namespace

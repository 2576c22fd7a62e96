#pragma once
// The system's periodic jobs ("timer missions") and the one timer thread
// that runs them. The thread wakes every 5 seconds of the program's clock,
// or at once on Wake, and runs each mission whose period has passed since
// its last run ended, one at a time in the order they were registered.
// Missions are never removed. Time comes from the replaceable clock, so a
// test runs missions by moving a SimulatedClock.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "driver/threading/Thread.h"
#include "platform/base/Types.h"

namespace Qn::Drive::Engine {

using TimerMissionCallback = void (*)(void* context);

struct TimerMission {
  TimerMissionCallback callback = nullptr;
  void* context = nullptr;
  int32_t period = 1;   // seconds, at least 1
  int64_t lastRun = 0;  // seconds since 1970-01-01 UTC when the last run ended; 0 never ran
};

class TimerMissions {
 public:
  static constexpr int32_t kTickMs = 5000;

  TimerMissions() = default;
  ~TimerMissions() { Stop(); }
  TimerMissions(const TimerMissions&) = delete;
  TimerMissions& operator=(const TimerMissions&) = delete;

  // Appends a mission; a period of 0 or less is stored as 1 second. With
  // startNow 0 the first run comes one period from now, otherwise at the
  // next tick. Any thread may register, a running mission too.
  void Register(TimerMissionCallback callback, void* context, int32_t period, int startNow);
  // Register, unless the list holds a mission of this callback and context
  // already (that one keeps its period and its last run). A service started
  // again, with this list or another, so joins each list once.
  void RegisterOnce(TimerMissionCallback callback, void* context, int32_t period, int startNow);
  // Makes a running timer thread look at every mission now.
  void Wake();

  // Starts the timer thread; true when it runs already. False when it cannot be started.
  bool Start();
  // Stops the thread after the mission it is running, if any; nothing when it is not running.
  void Stop();

 protected:
  // Passes ended so far, each after every mission's lastRun is stored.
  std::atomic<uint64_t> m_passes{0};

 private:
  static DWORD ThreadLoop(void* missions);
  // One look at every mission, including those registered meanwhile.
  void RunDue();

  std::mutex m_lock;  // guards m_missions, never held while a mission runs
  std::vector<TimerMission> m_missions;
  uint64_t m_startMs = 0;  // the clock's milliseconds when the thread was started
  Threading::Thread m_thread;  // auto-reset wake event
};

}  // namespace Qn::Drive::Engine

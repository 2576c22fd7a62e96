#include "driver/engine/TimerMission.h"

#include <algorithm>

#include "platform/base/Clock.h"
#include "platform/base/SystemTime.h"

namespace Qn::Drive::Engine {

namespace {

// The longest real wait between two looks at the clock, so that a simulated
// clock moved by another thread is seen soon.
constexpr int32_t kLookMs = 50;

TimerMission MissionOf(TimerMissionCallback callback, void* context, int32_t period, int startNow) {
  return {callback, context, std::max(period, 1), startNow ? 0 : UnixTimeNow()};
}

}  // namespace

void TimerMissions::Register(TimerMissionCallback callback, void* context, int32_t period, int startNow) {
  const TimerMission mission = MissionOf(callback, context, period, startNow);
  const std::lock_guard lock(m_lock);
  m_missions.push_back(mission);
}

void TimerMissions::RegisterOnce(TimerMissionCallback callback, void* context, int32_t period, int startNow) {
  const TimerMission mission = MissionOf(callback, context, period, startNow);
  const std::lock_guard lock(m_lock);
  const bool held = std::any_of(m_missions.begin(), m_missions.end(), [&](const TimerMission& registered) {
    return registered.callback == callback && registered.context == context;
  });
  if (!held)
    m_missions.push_back(mission);
}

void TimerMissions::Wake() { m_thread.Set(); }

bool TimerMissions::Start() {
  if (!m_thread.ExitSigal())
    return true;
  // Read here, not on the new thread, so that the first tick counts from now.
  m_startMs = GetClock().Milliseconds();
  return m_thread.Start(ThreadLoop, this, FALSE, FALSE) == 1;
}

void TimerMissions::Stop() { m_thread.Stop(); }

DWORD TimerMissions::ThreadLoop(void* parameter) {
  TimerMissions& self = *static_cast<TimerMissions*>(parameter);
  // The tick is counted from the start of the previous pass, so a pass that
  // takes no time on the clock leaves the next one exactly one tick later.
  uint64_t passStart = self.m_startMs;
  while (!self.m_thread.ExitSigal()) {
    const bool woken = self.m_thread.WaitHandle().Wait(kLookMs);
    if (self.m_thread.ExitSigal())
      break;
    const uint64_t now = GetClock().Milliseconds();
    if (now < passStart)
      passStart = now;  // another clock was installed: count the tick afresh
    if (!woken && now - passStart < static_cast<uint64_t>(kTickMs))
      continue;
    passStart = now;
    self.RunDue();
    ++self.m_passes;
  }
  return 0;
}

void TimerMissions::RunDue() {
  for (size_t index = 0; !m_thread.ExitSigal(); ++index) {
    TimerMission mission;
    {
      const std::lock_guard lock(m_lock);
      if (index >= m_missions.size())
        return;
      mission = m_missions[index];
    }
    if (!mission.callback || UnixTimeNow() - mission.lastRun <= mission.period)
      continue;
    mission.callback(mission.context);
    const int64_t end = UnixTimeNow();
    const std::lock_guard lock(m_lock);
    m_missions[index].lastRun = end;
  }
}

}  // namespace Qn::Drive::Engine

#pragma once
// Timer missions whose passes a test can wait for: after moving a
// SimulatedClock, a test knows the thread has looked at every mission.
#include <cstdint>

#include "driver/engine/TimerMission.h"

class CountedMissions : public Qn::Drive::Engine::TimerMissions {
 public:
  uint64_t Passes() const { return m_passes; }
};

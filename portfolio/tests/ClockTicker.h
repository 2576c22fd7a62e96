#pragma once
// Moves a simulated clock on from a thread of its own, 5 ms every real
// millisecond, while it lives: scripted dialogs run on the thread's timers,
// which a standing simulated clock never fires.
#include <chrono>
#include <thread>

#include "platform/base/SimulatedClock.h"

namespace Qn::AM::Testing {

class ClockTicker {
 public:
  explicit ClockTicker(SimulatedClock& clock)
      : m_thread([&clock](std::stop_token stop) {
          while (!stop.stop_requested()) {
            clock.Advance(5);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        }) {}

 private:
  std::jthread m_thread;
};

}  // namespace Qn::AM::Testing

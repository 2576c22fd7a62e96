#pragma once
// The driver's forwarder to the system event bus. The update services raise
// their events on the bus directly; this is the entry other components may
// use instead.
#include <cstdint>

namespace Qn::Drive::Engine {

class EventDispatch {
 public:
  // The process-wide forwarder.
  static EventDispatch* GetInstance();

  // Raises the event on the bus with the three values unchanged; the bus
  // calls its followers on this thread before returning.
  void Stimulate(uint32_t event, uint32_t subId, uint64_t value, int64_t extra);

 private:
  EventDispatch() = default;
};

}  // namespace Qn::Drive::Engine

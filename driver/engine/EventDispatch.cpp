#include "driver/engine/EventDispatch.h"

#include "core/events/EventDispatcher.h"

namespace Qn::Drive::Engine {

EventDispatch* EventDispatch::GetInstance() {
  static EventDispatch instance;
  return &instance;
}

void EventDispatch::Stimulate(uint32_t event, uint32_t subId, uint64_t value, int64_t extra) {
  Core::EventDispatcher::GetInstance()->Stimulate(event, subId, value, extra);
}

}  // namespace Qn::Drive::Engine

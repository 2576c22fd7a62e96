// The driver's forwarder hands the event's values to the bus unchanged.
#include "driver/engine/EventDispatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "core/events/EventDispatcher.h"

namespace {

using Qn::Core::EventDispatcher;
using Qn::Drive::Engine::EventDispatch;

// Records each call in order, so that one comparison checks both the values and the number of
// deliveries.
struct Follower {
  void On(uint32_t id, uint32_t subId, uint64_t value, int64_t extra) { raised.emplace_back(id, subId, value, extra); }
  std::vector<std::tuple<uint32_t, uint32_t, uint64_t, int64_t>> raised;
};

TEST(EventDispatchTest, PassesTheFourValuesToTheBusUnchanged) {
  constexpr uint32_t kEvent = 0xFFFF'FF01u;
  Follower follower;
  const EventDispatcher::Follower delegate(&follower, &Follower::On);
  EventDispatcher::GetInstance()->Follow(kEvent, delegate);
  // These extremes would change if a value were narrowed to 32 bits or switched its signedness on
  // the way.
  EventDispatch::GetInstance()->Stimulate(kEvent, 0xFFFF'FFFFu, UINT64_MAX, INT64_MIN);
  EventDispatch::GetInstance()->Stimulate(kEvent, 600001, static_cast<uint64_t>(-2), -1);
  // The bus outlives this test while the follower is a local, so a delegate left registered would
  // point at a dead object.
  EventDispatcher::GetInstance()->UnRegisterID(kEvent);
  const std::vector<std::tuple<uint32_t, uint32_t, uint64_t, int64_t>> expected = {
      {kEvent, 0xFFFF'FFFFu, UINT64_MAX, INT64_MIN},
      {kEvent, 600001, static_cast<uint64_t>(-2), -1},
  };
  EXPECT_EQ(follower.raised, expected);
}

}  // namespace

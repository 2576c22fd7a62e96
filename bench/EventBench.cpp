// Event raises per second: one id with five followers, raised from one and
// from four threads (raises are serialised by the bus's lock).
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>

#include "core/events/EventDispatcher.h"

using Qn::Core::EventDispatcher;

namespace {

constexpr uint32_t kEvent = 40;

struct Follower {
  uint64_t sum = 0;  // changed under the bus's lock only
  void On(uint32_t, uint32_t value, uint64_t, int64_t) { sum += value; }
};

std::array<Follower, 5> g_followers;

void BM_Stimulate(benchmark::State& state) {
  EventDispatcher& bus = *EventDispatcher::GetInstance();
  if (state.thread_index() == 0) {
    for (Follower& follower : g_followers)
      bus.Follow(kEvent, EventDispatcher::Follower(&follower, &Follower::On));
  }
  uint32_t value = 0;
  for (auto _ : state)
    bus.Stimulate(kEvent, ++value, 0, 0);
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0)
    bus.UnRegisterID(kEvent);
}
BENCHMARK(BM_Stimulate)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace

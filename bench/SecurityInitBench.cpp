// The data layer's start and its most used lookup.
//
// SecurityInit over a System folder of 40,000 securities (the base-info
// file, the custom indices, the object kinds, the collections and the
// indicators of the demo), each phase reported as a counter in ms
// (DataInit, TradeStart, BusinessStart). Goal: under 1.5 s in all.
//
// GetSecurity of ids spread over the map, from one and from four threads.
// Goal: under 200 ns a lookup on one thread.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/SecurityWorld.h"
#include "data/securities/DataLayer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kSecurities = 40'000;
constexpr int32_t kFirstId = kWorldFirstId;

struct World {
  World() { WriteSecurityWorld(folder, kSecurities, ""); }
  TempFolder folder;
};

World& TheWorld() {
  static World world;
  return world;
}

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

void BM_SecurityInit(benchmark::State& state) {
  TheWorld();
  double phases[3] = {};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    bool ok = Qn::Data::DataInit();
    const auto t1 = Clock::now();
    ok = ok && Qn::Data::TradeStart();
    const auto t2 = Clock::now();
    ok = ok && Qn::Data::BusinessStart();
    const auto t3 = Clock::now();
    if (!ok || GetSecurityCount() < kSecurities)
      state.SkipWithError("the start failed");
    phases[0] += Ms(t0, t1);
    phases[1] += Ms(t1, t2);
    phases[2] += Ms(t2, t3);
    state.PauseTiming();
    SecurityEnd();
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["DataInit_ms"] = phases[0] / runs;
  state.counters["TradeStart_ms"] = phases[1] / runs;
  state.counters["BusinessStart_ms"] = phases[2] / runs;
}
BENCHMARK(BM_SecurityInit)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GetSecurity(benchmark::State& state) {
  if (state.thread_index() == 0) {
    TheWorld();
    if (!SecurityInit())
      state.SkipWithError("the start failed");
  }
  int32_t i = state.thread_index() * 7919;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetSecurity(kFirstId + i));
    i = (i + 104729) % kSecurities;
  }
  if (state.thread_index() == 0)
    SecurityEnd();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetSecurity)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace

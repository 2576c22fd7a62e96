// The data layer's start and its most used lookup.
//
// SecurityInit over a System folder of 40,000 securities (the base-info
// file, the custom indices, the object kinds, the collections and the
// indicators of the demo), each phase reported as a counter in ms
// (DataInit, TradeStart, BusinessStart). Goal: under 1.5 s in all.
//
// SecurityInit until the table data manager's first worker raises
// DATA_SECURITY_BASEMENT_LOADED (7): the nine security tables built and the
// System folder's two big files (three ex-dividend events and two
// information dates a security) handed to the securities. Goal: under 2 s.
//
// GetSecurity of ids spread over the map, from one and from four threads.
// Goal: under 200 ns a lookup on one thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>

#include "bench/SecurityWorld.h"
#include "core/events/EventDispatcher.h"
#include "data/securities/DataLayer.h"
#include "data/securities/TableDataManager.h"
#include "services/DataFileRecords.h"
#include "services/DemoSystemBigFiles.h"
#include "services/LittleEndian.h"
#include "services/SecurityRecords.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int32_t kSecurities = 40'000;
constexpr int32_t kFirstId = kWorldFirstId;

// The benchmark world plus the System folder's two big files for every
// security, with their kinds switched on.
struct World {
  World() {
    WriteSecurityWorld(folder, {.count = kSecurities, .suffix = ""});
    const fs::path system = ToLinuxPath(Qn::Core::SystemPath::GetInstance()->GetSystemDataPath().GetString());
    std::string events = Qn::Services::EncodeExFileHead({}), dates = events;
    for (int32_t i = 0; i < kSecurities; ++i) {
      std::string threeEvents, twoDates;
      for (const int32_t date : {20220104, 20230104, 20240104})
        threeEvents += Qn::Services::EncodeExdividendEvent({date, 10.0, 9.5});
      for (const int32_t date : {20240301, 20240901})
        Qn::Services::AppendLittleEndian(twoDates, date);
      events += Qn::Services::EncodeSharedBlock(kFirstId + i, 3, threeEvents);
      dates += Qn::Services::EncodeSharedBlock(kFirstId + i, 2, twoDates);
    }
    Qn::Services::WriteWholeFile(system / Qn::Services::kSystemExdividendFile, events);
    Qn::Services::WriteWholeFile(system / Qn::Services::kSystemInfoDatesFile, dates);
    Qn::Services::WriteWholeFile(system / Qn::Services::kDataLoadIniFile,
                                 Qn::Services::EncodeDataLoadIni({{40030116, {7, 15}, {1, 7}}}));
  }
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

// Wakes the benchmark when event 7 is raised.
struct BasementLoaded {
  void On(uint32_t, uint32_t, uint64_t, int64_t) {
    const std::lock_guard hold(lock);
    raised = true;
    wake.notify_all();
  }
  bool Wait() {
    std::unique_lock hold(lock);
    return wake.wait_for(hold, std::chrono::seconds(60), [this] { return raised; });
  }
  std::mutex lock;
  std::condition_variable wake;
  bool raised = false;
};

void BM_SecurityInitToBasementLoaded(benchmark::State& state) {
  TheWorld();
  for (auto _ : state) {
    BasementLoaded loaded;
    // DataInit registers the data layer's events afresh, so follow after it.
    bool ok = Qn::Data::DataInit();
    Qn::Core::EventDispatcher::GetInstance()->Follow(Qn::Data::DATA_SECURITY_BASEMENT_LOADED,
                                                     Delegate::MakeDelegate(&loaded, &BasementLoaded::On));
    ok = ok && Qn::Data::TradeStart() && Qn::Data::BusinessStart() && loaded.Wait();
    if (!ok)
      state.SkipWithError("the start failed");
    state.PauseTiming();
    SecurityEnd();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SecurityInitToBasementLoaded)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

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

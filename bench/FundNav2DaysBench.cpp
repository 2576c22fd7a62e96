// The mixed two-day NAV list over 10,000 funds whose kinds alternate
// (closed-end, open-end, ...), on a started data layer whose ex-file
// service serves the two-day files from a local folder.
//
// Goal: under 100 ms, and within 1.5x the same list grouped by kind
// (BM_MixedNavGrouped, in the same run): each kind's file is loaded once per
// call, however the kinds follow each other.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/LocalFileServices.h"
#include "bench/SecurityWorld.h"
#include "business/fund/VaZero.h"
#include "data/securities/DataLayer.h"
#include "services/DemoFundNav2Days.h"
#include "services/ExFileTree.h"
#include "widgets/grid/GridAdapterTable.h"

namespace {

constexpr int32_t kFunds = 10'000;
constexpr int32_t kFirstFund = 2'000'001;
// An exchange-traded closed-end fund and an open-end stock fund.
constexpr int32_t kClosedEnd = 0xB0010;
constexpr int32_t kOpenEnd = 0xA0110;

struct World {
  World() {
    WriteSecurityWorld(folder, {.count = kFunds,
                                .suffix = ".SZ",
                                .firstId = kFirstFund,
                                .typeId = kClosedEnd,
                                .alternateTypeId = kOpenEnd,
                                .name = "Fund",
                                .firstCode = 150000});
    using namespace Qn::Services;
    TwoDayNavFile closed{20241231, 20241224, {}}, open{20241231, 20241230, {}};
    for (int32_t i = 0; i < kFunds; ++i) {
      const int32_t id = kFirstFund + i;
      const float nav = 1.0f + static_cast<float>(i % 100) / 100;
      (i % 2 ? open : closed).records.push_back({id, nav, nav + 0.5, nav - 0.01f, nav + 0.49, 0.001f});
      alternating.push_back(id);
    }
    grouped = alternating;
    std::stable_partition(grouped.begin(), grouped.end(), [](int32_t id) { return (id - kFirstFund) % 2 == 0; });
    ready = WriteExFile(services.ExFileFolder(), kTwoDayNavFolder, kCloseWeeklyNavFileId, kTwoDayNavFolder,
                        EncodeTwoDayNavFile(closed, TwoDayLayout::Nav28)) &&
            WriteExFile(services.ExFileFolder(), kTwoDayNavFolder, kOpenNavFileId, kTwoDayNavFolder,
                        EncodeTwoDayNavFile(open, TwoDayLayout::Open36));
    services.Start();
    ready = ready && services.Ready() && SecurityInit();
    // The first call fetches the files from the service and makes the security objects; the runs measure the rest.
    Qn::Business::VaZero fund;
    Qn::Core::Table_Display table;
    GridAdapterTable_Display adapter;
    ready = ready && fund.GetFundNav2Days(alternating, table, adapter);
  }
  ~World() { SecurityEnd(); }

  TempFolder folder;
  LocalFileServices services{folder};
  std::vector<int> alternating, grouped;
  bool ready = false;
};

World& TheWorld() {
  static World world;
  return world;
}

void RunMixed(benchmark::State& state, std::vector<int>& ids) {
  if (!TheWorld().ready)
    return state.SkipWithError("the data layer did not start");
  Qn::Business::VaZero fund;
  Qn::Core::Table_Display table;
  GridAdapterTable_Display adapter;
  for (auto _ : state) {
    if (!fund.GetFundNav2Days(ids, table, adapter))
      return state.SkipWithError("the list failed");
  }
  if (table.GetRowCount() != static_cast<uint32_t>(kFunds))
    state.SkipWithError("a fund has no row");
  float last = 0;
  table.GetCell(3, table.GetRowCount() - 1, last);
  if (last <= 0)
    state.SkipWithError("the last fund has no NAV");
  state.counters["funds"] = kFunds;
}

void BM_MixedNavAlternating(benchmark::State& state) { RunMixed(state, TheWorld().alternating); }
BENCHMARK(BM_MixedNavAlternating)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MixedNavGrouped(benchmark::State& state) { RunMixed(state, TheWorld().grouped); }
BENCHMARK(BM_MixedNavGrouped)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

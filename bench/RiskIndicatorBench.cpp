// The risk analysis of a whole fund market: the exchange funds of the
// benchmark universe (9,994 of its 10,000 funds) with
// 1,250 daily bars each against an index, on a started data layer whose
// K-line service answers from local day files (LocalFileServices).
//
// With the histories loaded: goal under 1 s, and within 2x a plain loop
// that computes the same six figures over the same closes held in arrays
// (BM_PlainSixFigures, in the same run). With the histories read from the
// local files each time: goal under 10 s, and the heap as large after the
// last repetition as after the first (heap_first_mb, heap_last_mb), since
// each dropped history goes once the thread lets go of it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <set>
#include <vector>

#include "bench/HeapCount.h"
#include "bench/LocalFileServices.h"
#include "bench/PriceWalk.h"
#include "bench/SecurityWorld.h"
#include "business/stat/QnBusiness.h"
#include "core/datetime/Date.h"
#include "core/math/CStat_Math.h"
#include "data/records/HisTradeRecords.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "platform/base/ThreadHolds.h"

namespace {

constexpr int32_t kIndex = Qn::Services::kCompositeIndexId;
constexpr size_t kBars = 1'250;
constexpr double kFixedRate = 3.0;


std::vector<int32_t> Weekdays() {
  std::vector<int32_t> dates;
  for (int date = 20200106; dates.size() < kBars; date = MorLib::Date::CalculateDateOffsetDays(date, 1)) {
    const int weekday = MorLib::Date(date).GetDayOfWeek();
    if (weekday != 1 && weekday != 7)
      dates.push_back(date);
  }
  return dates;
}

// The benchmark universe's exchange-traded funds: all but the demo's few
// funds sold off the exchanges.
struct World {
  World() {
    const Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse(Qn::Services::kBenchmarkUniverse);
    WriteUniverseWorld(folder, universe, Qn::Services::IsExchangeFund);
    const std::vector<int32_t> dates = Weekdays();
    for (const Qn::Services::DemoSecurity& fund : universe.securities)
      if (Qn::Services::IsExchangeFund(fund)) {
        funds.insert(fund.id);
        services.WriteDayFile(fund.id, Walk(fund.id, dates, 1));
      }
    services.WriteDayFile(kIndex, Walk(kIndex, dates, 3000));
    services.Start();
    ready = services.Ready() && SecurityInit();
  }
  ~World() { SecurityEnd(); }

  void LoadHistories() {
    for (const int32_t id : funds) {
      Qn::Data::Security* security = GetSecurity(id);
      security->LoadHisTrade(false);
      security->LoadTradeDate(true);
    }
  }
  // As an event drops them; the thread then lets go at its next idle time.
  void DropHistories() {
    for (const int32_t id : funds) {
      Qn::Data::Security* security = GetSecurity(id);
      security->ClearTradeDate();
      security->ClearHisTrade();
    }
    LetGoOfThreadHolds();
  }

  TempFolder folder;
  LocalFileServices services{folder};
  std::set<int> funds;
  bool ready = false;
};

World& TheWorld() {
  static World world;
  return world;
}

// The caller's table: the id and the six figures.
Qn::Core::Table_Indicator Results() {
  Qn::Core::Table_Indicator table;
  table.AddParameterColumn(Qn::Core::dtype_int4, false);
  for (int i = 0; i < 6; ++i)
    table.AddParameterColumn(Qn::Core::dtype_double, false);
  return table;
}

void RunRisk(benchmark::State& state, World& world) {
  Qn::Business::QnBusiness business;
  Qn::Core::Table_Indicator table = Results();
  if (!business.RiskIndicatorAdv(table, world.funds, 20241231, kIndex, false, 0, kBars - 1, 0, false, true, 0, 0,
                                 false, 2, kFixedRate, false))
    state.SkipWithError("the analysis failed");
  if (table.GetRowCount() != world.funds.size())
    state.SkipWithError("a fund has no row");
}

void BM_RiskIndicatorAdvLoaded(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready)
    return state.SkipWithError("the data layer did not start");
  world.LoadHistories();
  for (auto _ : state)
    RunRisk(state, world);
  state.counters["funds"] = static_cast<double>(world.funds.size());
}
BENCHMARK(BM_RiskIndicatorAdvLoaded)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same six figures over the same closes, from arrays: the floor of the analysis.
void BM_PlainSixFigures(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready)
    return state.SkipWithError("the data layer did not start");
  world.LoadHistories();
  const auto closesOf = [](int32_t id) {
    Qn::Data::Security* security = GetSecurity(id);
    security->LoadHisTrade(false);
    std::vector<double> closes;
    for (int i = 0; i < security->GetTradeDataCount(); ++i)
      closes.push_back(security->GetTradeDataByIndex(i, 0, false)->close);
    return closes;
  };
  std::vector<std::vector<double>> funds;
  for (const int32_t id : world.funds)
    funds.push_back(closesOf(id));
  const std::vector<double> index = closesOf(kIndex);
  if (index.size() != kBars)
    return state.SkipWithError("the index has no bars");
  const int n = static_cast<int>(index.size()) - 1;
  for (auto _ : state) {
    std::vector<double> b(n), f(n, kFixedRate / 100 / 365), r(n);
    for (int j = 0; j < n; ++j)
      b[j] = (index[j + 1] - index[j]) / index[j];
    Qn::Core::CStat_Math stat;
    double sum = 0;
    for (const std::vector<double>& closes : funds) {
      for (int j = 0; j < n; ++j)
        r[j] = (closes[j + 1] - closes[j]) / closes[j];
      const double deviation = stat.Std(n, r.data());
      const double beta = stat.Beta(n, r.data(), f.data(), b.data());
      sum += deviation + beta + stat.Alpha(n, beta, r.data(), f.data(), b.data()) +
             stat.Sharpe(n, deviation, r.data(), f.data()) + stat.Treynor(n, beta, r.data(), f.data()) +
             stat.TrackError(n, r.data(), b.data());
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainSixFigures)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RiskIndicatorAdvFromFiles(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready)
    return state.SkipWithError("the data layer did not start");
  std::vector<double> heapMb;  // after each repetition
  for (auto _ : state) {
    state.PauseTiming();
    world.DropHistories();
    state.ResumeTiming();
    RunRisk(state, world);
    heapMb.push_back(static_cast<double>(g_heapBytes.load()) / 1e6);
  }
  state.counters["heap_first_mb"] = heapMb.front();
  state.counters["heap_last_mb"] = heapMb.back();
}
BENCHMARK(BM_RiskIndicatorAdvFromFiles)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

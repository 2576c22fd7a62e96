// The NAV statistics over the whole fund market of the benchmark universe
// (10,000 funds, the five-year calendar): a started data layer whose NAV
// table (24, a row per fund and trade date) and fund entity table (531) are
// local piece files of the stand-in's generators, day files for the exchange
// funds and the reference indices, and the NAV growth answered by an
// in-process stand-in with a rate set for every fund and period.
//
// - StatFundNetValueAnalyse over all funds and six half-year periods, with
//   average premiums, a benchmark and every kind of subtotal: goal 5 s.
// - StatFundNetValueOutput of both NAVs weekly over the five years: goal 2 s.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/LocalFileServices.h"
#include "bench/PriceWalk.h"
#include "bench/SecurityWorld.h"
#include "business/fund/VaZero.h"
#include "data/securities/DataLayer.h"
#include "data/tests/ServedPieceFiles.h"
#include "profile/SystemInfo.h"
#include "services/DemoFundEvents.h"
#include "services/DemoFundNavs.h"
#include "services/DemoTables.h"
#include "services/FundCalcService.h"
#include "services/StandInServer.h"

namespace {

constexpr int kAnalysisDate = 20241231;
constexpr int kWeekly = 1;
constexpr int kBothNavs = 3;

struct World {
  World() {
    const Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse(Qn::Services::kBenchmarkUniverse);
    WriteUniverseWorld(folder, universe, Qn::Services::IsFund);
    std::vector<std::vector<int32_t>> indicators;
    const auto write = [&](std::vector<Qn::Services::DemoTable> tables, int32_t tableId) {
      for (const Qn::Services::DemoTable& table : tables)
        if (table.tableId == tableId) {
          if (!Qn::Services::WriteDemoTable(table, universe.tradeDates, folder.Linux("pieces")))
            return false;
          for (const Qn::Services::DemoValueFile& file : table.values)
            indicators.push_back({file.indicator, file.fileId, table.tableId});
        }
      return true;
    };
    if (!write(Qn::Services::DemoFundNavTables(universe), Qn::Services::kFundNavTable) ||
        !write(Qn::Services::DemoFundEventTables(universe), Qn::Services::kFundEntityTable))
      return;
    pieces = std::make_unique<ServedPieceFiles>(indicators, folder.Linux("pieces"));
    for (const Qn::Services::DemoSecurity& security : universe.securities)
      if (Qn::Services::IsFund(security)) {
        funds.push_back(security.id);
        if (Qn::Services::IsExchangeFund(security))
          services.WriteDayFile(security.id, Walk(security.id, universe.tradeDates, 1));
        int k = 0;
        for (const auto& [start, end] : kHalfYears)
          growth.FundCalc().SetGrowth(security.id, start, end, 0.001f * static_cast<float>(security.id % 97 - k++));
      }
    for (const int32_t index : {Qn::Services::kCompositeIndexId, Qn::Services::kReferenceIndexId})
      services.WriteDayFile(index, Walk(index, universe.tradeDates, 3000));
    ready = services.StartWithSecurities(growth);
  }
  ~World() { SecurityEnd(); }

  TempFolder folder;
  LocalFileServices services{folder};
  Qn::Services::StandInServer growth;
  std::unique_ptr<ServedPieceFiles> pieces;
  std::vector<int> funds;
  bool ready = false;
};

World& TheWorld() {
  static World world;
  return world;
}

// Runs the statistic on a new base and a copy of the fund list each time
// (the caller's list is narrowed in place); the result table is new each time.
template <class Statistic>
void RunStatistic(benchmark::State& state, double goalMs, Statistic statistic) {
  World& world = TheWorld();
  if (!world.ready)
    return state.SkipWithError("the data layer did not start");
  Qn::Core::Table_Indicator result;
  for (auto _ : state) {
    Qn::Business::VaZero base;
    result = Qn::Core::Table_Indicator();
    std::vector<int> funds = world.funds;
    std::vector<CString> titles, labels;
    if (!statistic(base, result, funds, titles, labels))
      state.SkipWithError("the statistic failed");
  }
  state.counters["rows"] = static_cast<double>(result.GetRowCount());
  state.counters["cols"] = static_cast<double>(result.GetColCount());
  state.counters["goal_ms"] = goalMs;
}

void BM_StatFundNetValueAnalyse(benchmark::State& state) {
  RunStatistic(state, 5000, [](Qn::Business::VaZero& base, auto& result, auto& funds, auto& titles, auto& labels) {
    return base.StatFundNetValueAnalyse(result, funds, kAnalysisDate, kHalfYears, {},
                                        {{Qn::Services::kCompositeIndexId, 1.0}}, true, 2 | 4 | 8, titles, labels);
  });
}
BENCHMARK(BM_StatFundNetValueAnalyse)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StatFundNetValueOutput(benchmark::State& state) {
  RunStatistic(state, 2000, [](Qn::Business::VaZero& base, auto& result, auto& funds, auto& groups, auto& titles) {
    return base.StatFundNetValueOutput(result, funds, 20200101, kAnalysisDate, kWeekly, kBothNavs, groups, titles);
  });
}
BENCHMARK(BM_StatFundNetValueOutput)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

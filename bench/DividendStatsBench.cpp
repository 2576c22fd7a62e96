// Realised dividends, bonus shares and rights issues of the whole stock
// market: StatDivident over the 5,000 stocks of the benchmark universe (one
// distribution record each with bonus shares and cash, one rights issue each
// from the generated stocks on) on a started data layer whose ex-file service
// serves the two divided record files. Goal: under 1 s.
//
// The benchmark runs first once as BM_StatDividentFirstCall: that time
// includes fetching and splitting the record files, which the later calls
// find in the securities.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bench/LocalFileServices.h"
#include "bench/SecurityWorld.h"
#include "business/stock/QnStock.h"
#include "data/securities/DataLayer.h"
#include "platform/base/PathConvert.h"
#include "profile/SystemPath.h"
#include "services/DataFormats.h"
#include "services/DemoCorporateActions.h"
#include "services/FileStore.h"

namespace {

constexpr int kAllKinds = 7;

struct World {
  World() {
    const Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse(Qn::Services::kBenchmarkUniverse);
    WriteUniverseWorld(folder, universe, Qn::Services::IsStock);
    // Both markets' stocks take their distribution (11) and rights-issue (12) records.
    const std::string system = ToLinuxPath(Qn::Core::SystemPath::GetInstance()->GetSystemDataPath().GetString());
    std::vector<Qn::Services::MarketLoadSwitches> switches;
    for (const int32_t bourse : {Qn::Services::kShanghaiBourse, Qn::Services::kShenzhenBourse})
      switches.push_back({bourse, {11, 12}, {1, 7}});
    Qn::Services::WriteWholeFile(std::filesystem::path(system) / Qn::Services::kDataLoadIniFile,
                                 Qn::Services::EncodeDataLoadIni(switches));
    for (const Qn::Services::DemoSecurity& security : universe.securities)
      if (Qn::Services::IsStock(security))
        stocks.insert(security.id);
    const bool written = Qn::Services::WriteDemoCorporateActions(universe, services.ExFileFolder());
    services.Start();
    ready = written && services.Ready() && SecurityInit();
  }
  ~World() { SecurityEnd(); }

  TempFolder folder;
  LocalFileServices services{folder};
  std::set<int> stocks;
  bool ready = false;
};

World& TheWorld() {
  static World world;
  return world;
}

void RunDivident(benchmark::State& state, World& world) {
  Qn::Business::QnStock stock;
  Qn::Core::Table_Indicator out;
  stock.StatDivident(world.stocks, 20200101, 20241231, out, false, kAllKinds);
  state.counters["rows"] = static_cast<double>(out.GetRowCount());
  // A bonus and a cash row a stock at least.
  if (out.GetRowCount() < 2 * world.stocks.size())
    state.SkipWithError("a stock lacks its rows");
}

void BM_StatDivident(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready)
    return state.SkipWithError("the data layer did not start");
  for (auto _ : state)
    RunDivident(state, world);
  state.counters["stocks"] = static_cast<double>(world.stocks.size());
  state.counters["goal_ms"] = 1000;
}
BENCHMARK(BM_StatDivident)->Name("BM_StatDividentFirstCall")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StatDivident)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// The profit forecasts of a whole market of 4,000 stocks read from the files
// of each quarter (the mode of more than ten securities), on a started data
// layer (LocalFileServices): three institutions forecast every stock about
// once a quarter over five years, 20 quarter files of some 9,000 records each.
//
// StatForcastData over the five years: goal under 500 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/LocalFileServices.h"
#include "bench/SecurityWorld.h"
#include "business/stock/QnStock.h"
#include "data/securities/DataLayer.h"
#include "services/DemoForecasts.h"

namespace {

constexpr int32_t kStocks = 4'000;
constexpr int32_t kFirstStock = 1'000'001;

struct World {
  World() {
    WriteSecurityWorld(
        folder,
        {.count = kStocks, .suffix = ".SH", .firstId = kFirstStock, .typeId = 0, .name = "Stock", .firstCode = 600000});
    for (int32_t i = 0; i < kStocks; ++i) stocks.push_back(kFirstStock + i);
    const Qn::Services::ForecastSet set = Qn::Services::MakeForecastSet(stocks, 2020, 2024);
    records = set.forecasts.size();
    ready = Qn::Services::WriteForecastFiles(set, services.ExFileFolder());
    // The data layer starts on the reference indices' day files.
    for (const int32_t index : {Qn::Services::kCompositeIndexId, Qn::Services::kReferenceIndexId})
      services.WriteDayFile(index, {{20241231, 3000, 3000, 3010, 2990, 3005, 1e9, 3e12}});
    services.Start();
    ready = ready && services.Ready() && SecurityInit();
  }
  ~World() { SecurityEnd(); }

  TempFolder folder;
  LocalFileServices services{folder};
  std::vector<int> stocks;
  std::vector<int> institutions{std::begin(Qn::Services::kDemoResearchInstitutions),
                                std::end(Qn::Services::kDemoResearchInstitutions)};
  size_t records = 0;
  bool ready = false;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_StatForcastDataByQuarter(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready) return state.SkipWithError("the data layer did not start");
  Qn::Business::QnStock stock;
  for (auto _ : state) {
    Qn::Core::Table_Indicator table;
    if (!stock.StatForcastData(table, world.institutions, world.stocks, 20200101, 20241231, false) ||
        table.GetRowCount() != world.records)
      state.SkipWithError("the forecasts did not come out whole");
  }
  state.counters["rows"] = static_cast<double>(world.records);
}
BENCHMARK(BM_StatForcastDataByQuarter)->Unit(benchmark::kMillisecond);

}  // namespace

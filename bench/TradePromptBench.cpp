// The trade prompts of the whole stock market: the 5,000 stocks of the
// benchmark universe with their distribution, share-issue and rights-issue
// events of a year (services/DemoTradeEvents.h: about 17,000 records), on a
// started data layer whose event tables are local piece files.
//
// - BlockTradePrompt, every stock over 2024: goal under 1 s.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <vector>

#include "bench/LocalFileServices.h"
#include "bench/PriceWalk.h"
#include "bench/SecurityWorld.h"
#include "business/stock/QnStock.h"
#include "data/securities/DataLayer.h"
#include "data/tests/ServedPieceFiles.h"
#include "services/DemoTables.h"
#include "services/DemoTradeEvents.h"

namespace {

struct World {
  // Every early return leaves ready false, which the benchmark turns into a skip. The members'
  // initialisers have run before this body, so dates and services can be used here.
  World() {
    const Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse(Qn::Services::kBenchmarkUniverse);
    WriteUniverseWorld(folder, universe, Qn::Services::IsStock);
    std::vector<std::vector<int32_t>> indicators;
    for (const Qn::Services::DemoTable& table : Qn::Services::DemoTradeEventTables(universe)) {
      if (!Qn::Services::WriteDemoTable(table, dates, folder.Linux("pieces")))
        return;
      records += table.keys.size();
      // One triple for each value file: its indicator, its file id and the table it belongs to.
      // ServedPieceFiles takes this list together with the folder the pieces were written to.
      for (const Qn::Services::DemoValueFile& file : table.values)
        indicators.push_back({file.indicator, file.fileId, table.tableId});
    }
    for (const Qn::Services::DemoSecurity& security : universe.securities)
      if (Qn::Services::IsStock(security))
        stocks.insert(security.id);
    pieces = std::make_unique<ServedPieceFiles>(indicators, folder.Linux("pieces"));
    for (const int32_t index : {Qn::Services::kCompositeIndexId, Qn::Services::kReferenceIndexId})
      services.WriteDayFile(index, Walk(index, dates, 3000));
    services.Start();
    // SecurityInit runs only once the services report ready.
    ready = services.Ready() && SecurityInit();
  }
  // The body runs before any member is destroyed, so the data layer ends while its services and
  // piece files still exist. The folder is declared first because services is built from it, and
  // so it goes last.
  ~World() { SecurityEnd(); }

  TempFolder folder;
  LocalFileServices services{folder};
  std::vector<int32_t> dates = WeekdaysOf2024();
  std::set<int> stocks;
  size_t records = 0;
  std::unique_ptr<ServedPieceFiles> pieces;
  bool ready = false;
};

World& TheWorld() {
  // Built on the first call and kept to the end of the process, so repeated runs share one data
  // layer and its setup stays outside the timed loop.
  static World world;
  return world;
}

void BM_BlockTradePrompt(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready)
    return state.SkipWithError("the data layer did not start");
  Qn::Business::QnStock stock;
  Qn::Core::Table_Indicator result;
  for (auto _ : state) {
    // A new table for each iteration keeps the rows of one run out of the next, so the rows
    // counter below is the count of a single call.
    result = Qn::Core::Table_Indicator();
    if (!stock.BlockTradePrompt(world.stocks, 20240101, 20241231, result) || result.GetRowCount() == 0)
      state.SkipWithError("the prompts failed");
  }
  state.counters["stocks"] = static_cast<double>(world.stocks.size());
  state.counters["records"] = static_cast<double>(world.records);
  state.counters["rows"] = static_cast<double>(result.GetRowCount());
  state.counters["goal_ms"] = 1000;
}
BENCHMARK(BM_BlockTradePrompt)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

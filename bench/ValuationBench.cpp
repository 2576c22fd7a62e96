// The PE of a whole market: 4,000 stocks over 250 daily samples on a started
// data layer whose K-line service answers from local day files
// (LocalFileServices) and whose share and report tables are local piece
// files of the stand-in's scaled set (two share records and 84 reports per
// company).
//
// GetPEPBValue, rolling twelve months, with the histories loaded: goal
// under 3 s.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <vector>

#include "bench/LocalFileServices.h"
#include "bench/PriceWalk.h"
#include "bench/SecurityWorld.h"
#include "business/stock/QnStock.h"
#include "core/datetime/Date.h"
#include "data/securities/DataLayer.h"
#include "data/tests/ServedPieceFiles.h"
#include "services/DemoFundRecords.h"
#include "services/DemoStockFigures.h"
#include "services/DemoTables.h"

namespace {

constexpr int32_t kStocks = 4'000;
constexpr int32_t kFirstStock = 1'000'001;
constexpr int32_t kStockType = 0;
constexpr size_t kSamples = 250;

// The share and report tables of the scaled set, written into a folder of
// the benchmark, and their indicator list.
std::vector<std::vector<int32_t>> WriteTables(const std::vector<Qn::Services::DemoTable>& tables,
                                              const std::vector<int32_t>& dates, const std::string& folder) {
  std::vector<std::vector<int32_t>> indicators;
  for (const Qn::Services::DemoTable& table : tables) {
    if (!Qn::Services::WriteDemoTable(table, dates, folder))
      return {};
    for (const Qn::Services::DemoValueFile& file : table.values)
      indicators.push_back({file.indicator, file.fileId, table.tableId});
  }
  return indicators;
}

Qn::Services::DemoUniverse ScaledUniverse(const std::vector<int32_t>& dates) {
  Qn::Services::DemoUniverse universe;
  for (int32_t i = 0; i < kStocks; ++i)
    universe.securities.push_back({kFirstStock + i, std::to_string(600000 + i) + ".SH", Qn::Services::kShanghaiBourse,
                                   kStockType});
  universe.tradeDates = dates;
  return universe;
}

struct World {
  World() {
    WriteSecurityWorld(folder, {.count = kStocks,
                                .suffix = ".SH",
                                .firstId = kFirstStock,
                                .typeId = kStockType,
                                .name = "Stock",
                                .firstCode = 600000,
                                .firstInstitutionId = Qn::Services::DemoCompanyOf(kFirstStock)});
    const std::vector<std::vector<int32_t>> indicators =
        WriteTables({Qn::Services::DemoStockShareTable(universe), Qn::Services::DemoCompanyReportTable(universe, false)},
                    dates, folder.Linux("pieces"));
    if (indicators.empty())
      return;
    pieces = std::make_unique<ServedPieceFiles>(indicators, folder.Linux("pieces"));
    for (int32_t i = 0; i < kStocks; ++i) {
      stocks.insert(kFirstStock + i);
      services.WriteDayFile(kFirstStock + i, Walk(kFirstStock + i, dates, 10));
    }
    for (const int32_t index : {Qn::Services::kCompositeIndexId, Qn::Services::kReferenceIndexId})
      services.WriteDayFile(index, Walk(index, dates, 3000));
    services.Start();
    ready = services.Ready() && SecurityInit();
  }
  ~World() { SecurityEnd(); }

  TempFolder folder;
  LocalFileServices services{folder};
  std::vector<int32_t> dates = WeekdaysOf2024();
  Qn::Services::DemoUniverse universe = ScaledUniverse(dates);
  std::unique_ptr<ServedPieceFiles> pieces;
  std::set<int> stocks;
  bool ready = false;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_GetPEPBValueMarket(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready)
    return state.SkipWithError("the data layer did not start");
  const auto start = static_cast<unsigned>(world.dates[world.dates.size() - kSamples]);
  const auto end = static_cast<unsigned>(world.dates.back());
  Qn::Business::QnStock stock;
  Qn::Core::Table table;
  // The first call loads every history.
  stock.GetPEPBValue(table, world.stocks, start, end, 0, 0, 0.0, 0, 7, 0, 0, 2, true, false, nullptr);
  for (auto _ : state) {
    if (!stock.GetPEPBValue(table, world.stocks, start, end, 0, 0, 0.0, 0, 7, 0, 0, 2, true, false, nullptr) ||
        table.GetRowCount() != kStocks + 2 || table.GetColCount() != kSamples + 3)
      state.SkipWithError("the statistic failed");
  }
  state.counters["stocks"] = kStocks;
  state.counters["samples"] = kSamples;
  state.counters["goal_ms"] = 3000;
}
BENCHMARK(BM_GetPEPBValueMarket)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// The PE of a whole market: 4,000 stocks over 250 daily samples on a started
// data layer whose K-line service answers from local day files
// (LocalFileServices) and whose share and report tables are local piece
// files of the stand-in's scaled set (two share records and 84 reports per
// company).
//
// GetPEPBValue, rolling twelve months, with the histories loaded: goal
// under 3 s.
#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <vector>

#include "bench/LocalFileServices.h"
#include "bench/SecurityWorld.h"
#include "business/stock/QnStock.h"
#include "core/datetime/Date.h"
#include "data/securities/DataLayer.h"
#include "driver/tables/PieceFileLocator.h"
#include "services/DemoFundRecords.h"
#include "services/DemoStockFigures.h"
#include "services/DemoTables.h"

namespace {

constexpr int32_t kStocks = 4'000;
constexpr int32_t kFirstStock = 1'000'001;
constexpr int32_t kStockType = 0;
constexpr size_t kSamples = 250;

std::vector<int32_t> WeekdaysOf2024() {
  std::vector<int32_t> dates;
  for (int date = 20240101; date <= 20241231; date = MorLib::Date::CalculateDateOffsetDays(date, 1)) {
    const int weekday = MorLib::Date(date).GetDayOfWeek();
    if (weekday != 1 && weekday != 7)
      dates.push_back(date);
  }
  return dates;
}

// A walk of closes around 10, the same every run.
std::vector<Qn::Services::KLineBar> Walk(int32_t id, const std::vector<int32_t>& dates) {
  uint32_t state = static_cast<uint32_t>(id) * 2654435761u;
  double close = 10;
  std::vector<Qn::Services::KLineBar> bars;
  for (const int32_t date : dates) {
    state = state * 1664525u + 1013904223u;
    const double next = close * (1 + (static_cast<double>(state >> 8) / (1 << 24) - 0.5) * 0.04);
    const auto previous = static_cast<float>(close), now = static_cast<float>(next);
    bars.push_back({date, previous, previous, std::max(previous, now), std::min(previous, now), now, 1e6, 1e6 * next});
    close = next;
  }
  return bars;
}

// The share and report tables of the scaled set, found in a folder of the benchmark.
class LocalPieceFiles : public Qn::Core::PieceFileLocator {
 public:
  LocalPieceFiles(std::string folder, std::vector<Qn::Services::DemoTable> tables) : m_folder(std::move(folder)) {
    for (const Qn::Services::DemoTable& table : tables)
      for (const Qn::Services::DemoValueFile& file : table.values) {
        m_fileOf[file.indicator] = file.fileId;
        m_tableOf[file.fileId] = table.tableId;
        m_tableOf[table.keyFileId] = table.tableId;
      }
    m_tables = std::move(tables);
  }
  bool Write(const std::vector<int32_t>& dates) const {
    for (const Qn::Services::DemoTable& table : m_tables)
      if (!Qn::Services::WriteDemoTable(table, dates, m_folder))
        return false;
    return true;
  }
  CString DataFilePath(int32_t fileId) override { return Path(TableIdOf(fileId), fileId); }
  CString IndexFilePath(int32_t tableId) override { return Path(tableId, tableId * 1000); }
  int32_t FileIdOf(int32_t indicator) override {
    const auto file = m_fileOf.find(indicator);
    return file == m_fileOf.end() ? -1 : file->second;
  }
  int32_t TableIdOf(int32_t fileId) override {
    const auto table = m_tableOf.find(fileId);
    return table == m_tableOf.end() ? -1 : table->second;
  }

 private:
  CString Path(int32_t tableId, int32_t fileId) const {
    return FromUtf8(m_folder) + FormatString(u"\\stock\\%d\\%d.dat", tableId, fileId);
  }
  std::string m_folder;
  std::vector<Qn::Services::DemoTable> m_tables;
  std::map<int32_t, int32_t> m_fileOf, m_tableOf;
};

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
    if (!pieces.Write(dates))
      return;
    for (int32_t i = 0; i < kStocks; ++i) {
      stocks.insert(kFirstStock + i);
      services.WriteDayFile(kFirstStock + i, Walk(kFirstStock + i, dates));
    }
    for (const int32_t index : {Qn::Services::kCompositeIndexId, Qn::Services::kReferenceIndexId})
      services.WriteDayFile(index, Walk(index, dates));
    previous = Qn::Core::SetPieceFileLocator(&pieces);
    services.Start();
    ready = services.Ready() && SecurityInit();
  }
  ~World() {
    SecurityEnd();
    Qn::Core::SetPieceFileLocator(previous);
  }

  TempFolder folder;
  LocalFileServices services{folder};
  std::vector<int32_t> dates = WeekdaysOf2024();
  Qn::Services::DemoUniverse universe = ScaledUniverse(dates);
  LocalPieceFiles pieces{folder.Linux("pieces"),
                         {Qn::Services::DemoStockShareTable(universe),
                          Qn::Services::DemoCompanyReportTable(universe, false)}};
  Qn::Core::PieceFileLocator* previous = nullptr;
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

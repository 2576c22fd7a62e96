// The full-portfolio list at the size of the whole fund market: the fund
// report world (bench/FundReportWorld.h) with 250 holdings in each of the
// 20,000 half-year and annual reports, about 5 million rows of the portfolio
// table, drawn from 4,000 stock ids (the demo's six are securities).
//
// - StatStockHolding, all funds × both half-year dates: goal 10 s, peak heap
//   under 3 times the portfolio table as the data layer fills it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/FundReportWorld.h"
#include "bench/HeapCount.h"
#include "business/fund/VaZero.h"
#include "data/securities/LogicalBusiness.h"
#include "services/PieceFiles.h"

namespace {

constexpr int32_t kHoldings = 250;
constexpr int32_t kStockIds = 4000;
constexpr int32_t kInterimCode = 40040003, kAnnualCode = 40040009;
const std::vector<int32_t> kPortfolioIndicators = {30901320, 30901128, 30901130, 30901129, 30901321, 30901322};
const std::vector<int> kHalfYearEnds = {20231231, 20240630};

// The portfolio table's records replaced by kHoldings a half-year report.
void LargePortfolios(const Qn::Services::DemoUniverse& universe, std::vector<Qn::Services::DemoTable>& tables) {
  using Qn::Services::PieceDouble;
  using Qn::Services::PieceInteger;
  for (Qn::Services::DemoTable& table : tables) {
    if (table.tableId != Qn::Services::kFullHoldingTable)
      continue;
    table.keys.clear();
    table.tags.clear();
    for (Qn::Services::DemoValueFile& file : table.values)
      file.fields.clear();
    for (const Qn::Services::DemoPeriodicReport& report : Qn::Services::DemoPeriodicReports(universe)) {
      if (report.code != kInterimCode && report.code != kAnnualCode)
        continue;
      const std::string reportKey = PieceInteger(report.entity, 4) + PieceInteger(report.year, 4) +
                                    PieceInteger(report.code, 4) + PieceInteger(1, 1);
      for (int32_t j = 0; j < kHoldings; ++j) {
        const double value = 1e5 * (kHoldings - j + report.f % 97);
        const int32_t stock = 1000001 + (report.f * 37 + j * 101) % kStockIds;
        const double fraction = report.netAssets > 0 ? value / report.netAssets : 0;
        Qn::Services::AddDemoRecord(table, reportKey + PieceInteger(j + 1, 4),
                                    {PieceInteger(j + 1, 4), PieceInteger(stock, 4), PieceDouble(value),
                                     PieceDouble(value / 10), PieceDouble(fraction), PieceDouble(1e-4)});
      }
    }
  }
}

FundReportWorld& TheWorld() {
  // The portfolio table's key file alone is some 145 MB.
  static FundReportWorld world(LargePortfolios);
  return world;
}

class Portfolios : public Qn::Business::VaZero {
 public:
  using VaZero::BindIndicators;
};

void BM_StatStockHolding(benchmark::State& state) {
  FundReportWorld& world = TheWorld();
  if (!world.Ready())
    return state.SkipWithError("the data layer did not start");
  Portfolios fund;
  // The portfolio table as the statistic's data step fills it, measured on
  // the second read: the first also builds the engine's kept key index.
  size_t before = 0;
  uint32_t tableRows = 0;
  size_t tableBytes = 0;
  for (int read = 0; read < 2; ++read) {
    before = g_heapBytes;
    Qn::Core::Table_Indicator table;
    if (!fund.BindIndicators(table,
                             {Qn::Core::dtype_int4, Qn::Core::dtype_int4, Qn::Core::dtype_int4, Qn::Core::dtype_byte,
                              Qn::Core::dtype_int4},
                             kPortfolioIndicators))
      return state.SkipWithError("the indicators were refused");
    fund.GetLogicalBusiness()->GetData(table, true, nullptr);
    tableRows = table.GetRowCount();
    tableBytes = g_heapBytes - before;
  }
  const std::vector<int> funds = world.Funds(FundReportWorld::kFunds);
  Qn::Core::Table_Indicator result;
  size_t peak = 0;
  for (auto _ : state) {
    result.Clear();
    before = g_heapBytes;
    ResetHeapPeak();
    if (!fund.StatStockHolding(result, funds, kHalfYearEnds, static_cast<int>(state.range(0))))
      state.SkipWithError("the statistic failed");
    peak = g_heapPeak - before;
  }
  state.counters["table_rows"] = tableRows;
  state.counters["table_MB"] = static_cast<double>(tableBytes) / (1 << 20);
  state.counters["peak_x_table"] = static_cast<double>(peak) / static_cast<double>(tableBytes);
  state.counters["rows"] = static_cast<double>(result.GetRowCount());
  state.counters["goal_ms"] = 10000;
}
BENCHMARK(BM_StatStockHolding)->Arg(1)->Arg(31)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

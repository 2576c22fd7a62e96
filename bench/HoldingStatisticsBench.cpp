// The report-period holding statistics at the size of the whole fund market
// (bench/FundReportWorld.h).
//
// - StatFundHoldingStatistics, all 10,000 funds × 4 report dates, kind 31
//   (company, style and custodian groups, then totals): goal 2 s; at 5,000
//   and 10,000 funds the time may grow at most 2.2 times.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/FundReportWorld.h"
#include "business/fund/VaZero.h"

namespace {

const std::vector<int> kQuarterEnds = {20240331, 20240630, 20240930, 20241231};

void BM_StatFundHoldingStatistics(benchmark::State& state) {
  FundReportWorld& world = FundReportWorld::Get();
  if (!world.Ready())
    return state.SkipWithError("the data layer did not start");
  Qn::Business::VaZero fund;
  Qn::Core::Table_Indicator result;
  const std::vector<int> funds = world.Funds(static_cast<int32_t>(state.range(0)));
  for (auto _ : state)
    if (!fund.StatFundHoldingStatistics(result, funds, kQuarterEnds, 31) || result.GetRowCount() == 0)
      state.SkipWithError("the statistic failed");
  state.counters["rows"] = static_cast<double>(result.GetRowCount());
  state.counters["goal_ms"] = 2000;
}
BENCHMARK(BM_StatFundHoldingStatistics)
    ->Arg(FundReportWorld::kFunds / 2)
    ->Arg(FundReportWorld::kFunds)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

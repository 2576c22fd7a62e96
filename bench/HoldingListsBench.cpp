// The fund holdings lists at the size of the whole fund market
// (bench/FundReportWorld.h).
//
// - StatStockHoldingTopTen, all funds × 4 report dates, kind 31: goal 2 s.
// - StatBuyInSellOutStock and StatFundStockHolding at N and 2N funds: the
//   time may grow at most 2.2 times.
// - The row selections of the statistics over a table of 5 million holding
//   rows: a 1,000-fund sample (SelectRowsInSet), then four report dates
//   (SelectRowsInVector): goal 300 ms together.
#include <benchmark/benchmark.h>

#include <set>
#include <vector>

#include "bench/FundReportWorld.h"
#include "business/fund/RowCopies.h"
#include "business/fund/VaZero.h"

namespace {

constexpr int32_t kFunds = FundReportWorld::kFunds;
constexpr int32_t kFirstFund = FundReportWorld::kFirstFund;
// Dates are written as yyyymmdd. HoldingRows also takes the month and day from this list by
// position, so its order and its four entries matter there.
const std::vector<int> kQuarterEnds = {20240331, 20240630, 20240930, 20241231};
const std::vector<int> kHalfYearEnds = {20231231, 20240630};

// The shared world is fetched before the loop, so building it on first use is not timed. The fund
// list, however, is built anew inside each timed iteration.
void BM_StatStockHoldingTopTen(benchmark::State& state) {
  FundReportWorld& world = FundReportWorld::Get();
  if (!world.Ready())
    return state.SkipWithError("the data layer did not start");
  Qn::Business::VaZero fund;
  Qn::Core::Table_Indicator result;
  for (auto _ : state)
    if (!fund.StatStockHoldingTopTen(result, world.Funds(kFunds), kQuarterEnds, 31) || result.GetRowCount() == 0)
      state.SkipWithError("the statistic failed");
  // Rows of the last iteration's result, since the same table is passed to every call.
  state.counters["rows"] = static_cast<double>(result.GetRowCount());
  // The goal is only reported beside the measured time; exceeding it does not fail the run.
  state.counters["goal_ms"] = 2000;
}
BENCHMARK(BM_StatStockHoldingTopTen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StatBuyInSellOutStock(benchmark::State& state) {
  FundReportWorld& world = FundReportWorld::Get();
  if (!world.Ready())
    return state.SkipWithError("the data layer did not start");
  Qn::Business::VaZero fund;
  Qn::Core::Table_Indicator result;
  const std::vector<int> funds = world.Funds(static_cast<int32_t>(state.range(0)));
  for (auto _ : state)
    if (!fund.StatBuyInSellOutStock(result, funds, kHalfYearEnds, 17))
      state.SkipWithError("the statistic failed");
  state.counters["rows"] = static_cast<double>(result.GetRowCount());
}
// Runs with 5,000 and then 10,000 funds; the growth limit applies to the ratio of these two times.
// For example, 100 ms for the first allows 220 ms for the second.
BENCHMARK(BM_StatBuyInSellOutStock)->Arg(kFunds / 2)->Arg(kFunds)->Unit(benchmark::kMillisecond)->Iterations(3);

// Here the fund list and the stock ids are prepared before the loop, so only the statistic is
// timed.
void BM_StatFundStockHolding(benchmark::State& state) {
  FundReportWorld& world = FundReportWorld::Get();
  if (!world.Ready())
    return state.SkipWithError("the data layer did not start");
  Qn::Business::VaZero fund;
  Qn::Core::Table_Indicator holdings, stocks, detail;
  std::vector<int> funds = world.Funds(static_cast<int32_t>(state.range(0)));
  std::vector<int> ids;
  // Asks for six stocks, 1000001 to 1000006.
  for (int32_t k = 0; k < 6; ++k)
    ids.push_back(1000001 + k);
  std::vector<CString> titles, periodTitles;
  for (auto _ : state)
    if (!fund.StatFundStockHolding(holdings, stocks, detail, funds, ids, kHalfYearEnds, false, titles, periodTitles))
      state.SkipWithError("the statistic failed");
  // Covers the first of the three result tables only.
  state.counters["holding_rows"] = static_cast<double>(holdings.GetRowCount());
}
BENCHMARK(BM_StatFundStockHolding)->Arg(kFunds / 2)->Arg(kFunds)->Unit(benchmark::kMillisecond)->Iterations(3);

// 5 million holding rows: 10,000 funds × 10 report dates × 50 stocks, as
// entity, date, stock, market value; date-major as a data file holds them.
Qn::Core::Table_Indicator HoldingRows() {
  constexpr int32_t kDates = 10, kStocks = 50;
  Qn::Core::Table_Indicator table;
  // The order of adding sets the column numbers: three integer keys at 0 to 2, then the value at
  // 3. The selections below rely on 0 being the fund and 1 the date.
  for (int i = 0; i < 3; ++i)
    table.AddParameterColumn(Qn::Core::dtype_int4, false);
  table.AddCol(Qn::Core::dtype_double, false);
  // All rows are created at once and then filled in place; the product of 5,000,000 fits in 32
  // bits.
  table.AddRow(static_cast<uint32_t>(kFunds * kDates * kStocks));
  uint32_t row = 0;
  // With the date outermost, a fund's rows lie in ten separate runs of 50, one in each date's
  // block of 500,000 rows.
  for (int32_t d = 0; d < kDates; ++d)
    for (int32_t f = 0; f < kFunds; ++f)
      for (int32_t s = 0; s < kStocks; ++s, ++row) {
        table.SetCell(0, row, kFirstFund + f);
        // Every four steps move on a year, and the remainder picks the quarter end: d = 5 gives
        // 2021 and 0630, so 20210630. The ten dates run from 20200331 to 20220630.
        table.SetCell(1, row, (2020 + d / 4) * 10000 + kQuarterEnds[static_cast<size_t>(d % 4)] % 10000);
        table.SetCell(2, row, 1000001 + s);
        table.SetCell(3, row, 1e6 + s);
      }
  return table;
}

void BM_SelectSampleAndReportDates(benchmark::State& state) {
  const Qn::Core::Table_Indicator rows = HoldingRows();
  std::set<int32_t> sample;
  // Takes every seventh fund, up to 2006994, which is still within the 10,000 generated ones, so
  // each sample key finds rows.
  for (int32_t f = 0; f < 1000; ++f)
    sample.insert(kFirstFund + f * 7);
  // These are the dates of d = 4 to 7, so all four occur in the table.
  const std::vector<int32_t> dates = {20210331, 20210630, 20210930, 20211231};
  Qn::Core::Table_Indicator ofSample, ofDates;
  for (auto _ : state) {
    // The first copy keeps 1,000 funds × 10 dates × 50 stocks, 500,000 rows; the second reads that
    // result and keeps four dates, 200,000 rows.
    Qn::Business::CopyRowsOfKeys(rows, ofSample, 0, sample);
    Qn::Business::CopyRowsOfKeys(ofSample, ofDates, 1, dates);
  }
  // Both targets are reused between iterations, so this count holds only if each copy replaces the
  // earlier rows instead of appending to them.
  if (ofDates.GetRowCount() != 1000u * 4 * 50)
    state.SkipWithError("unexpected selection");
  state.counters["source_rows"] = static_cast<double>(rows.GetRowCount());
  state.counters["goal_ms"] = 300;
}
BENCHMARK(BM_SelectSampleAndReportDates)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

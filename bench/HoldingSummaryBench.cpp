// The group and total rows of the holding statistics on synthetic tables.
//
// BM_HoldingSummary: the holdings form of AddUpRow with summary kind 31
// (company, style and custodian groups, then totals) over N funds × 4
// report dates × 200 holdings drawn from 4,000 stocks. Goal: under 3 s at
// 3,000 funds, and at most 2.2x from 1,500 to 3,000 funds.
// BM_ValueSummary: the value form with kind 31 over N funds × 4 dates, the
// summing pass of StatFundHoldingStatistics. Goal: well under its 2 s at
// 10,000 funds, at most 2.2x from 5,000 to 10,000.
// Counters: heap bytes the table grows by and heap allocations of the call,
// per appended row, and the call's heap peak over the table it started with.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/HeapCount.h"
#include "business/fund/SummaryColumns.h"
#include "business/fund/VaZero.h"

namespace {

using namespace Qn::Business;
using Qn::Core::Table_Indicator;

class Summing : public VaZero {
 public:
  using VaZero::AddUpRow;
};

constexpr int kDates[] = {20240331, 20240630, 20240930, 20241231};
constexpr int kHoldings = 200;
constexpr int kStocks = 4000;

// fund, date, company, style, custodian, base, rank, key, code, name, holders, value, shares.
Table_Indicator HoldingTable(int funds) {
  Table_Indicator table;
  for (int col = 0; col < 5; ++col) table.AddParameterColumn(Qn::Core::dtype_int4, false);
  table.AddCol(Qn::Core::dtype_double, false);
  table.AddCol(Qn::Core::dtype_int4, false);
  table.AddCol(Qn::Core::dtype_int4, false);
  table.AddCol(Qn::Core::dtype_val_string, false);
  table.AddCol(Qn::Core::dtype_val_string, false);
  table.AddCol(Qn::Core::dtype_int4, false);
  table.AddCol(Qn::Core::dtype_double, false);
  table.AddCol(Qn::Core::dtype_double, false);
  table.AddRow(uint32_t(funds * int(std::size(kDates)) * kHoldings));
  CellColumn<int32_t> fund(table, 0), date(table, 1), company(table, 2), style(table, 3), bank(table, 4),
      key(table, 7);
  CellColumn<double> base(table, 5), value(table, 11), shares(table, 12);
  CellColumn<CString> code(table, 8), name(table, 9);
  const CString codeText(u"600000"), nameText(u"演示股份");
  uint32_t row = 0;
  for (int f = 0; f < funds; ++f)
    for (const int d : kDates)
      for (int h = 0; h < kHoldings; ++h, ++row) {
        fund.Write(row, 2000001 + f);
        date.Write(row, d);
        company.Write(row, f % 80);
        style.Write(row, f % 10);
        bank.Write(row, f % 15);
        base.Write(row, 1e8 + f);
        key.Write(row, 1000001 + (f * 37 + h * 101) % kStocks);
        code.Write(row, codeText);
        name.Write(row, nameText);
        value.Write(row, double((f * 7 + h * 13) % 1000) * 1e4);
        shares.Write(row, double(h) * 1e3);
      }
  return table;
}

void BM_HoldingSummary(benchmark::State& state) {
  const Table_Indicator source = HoldingTable(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto table = std::make_unique<Table_Indicator>();
    table->Clone(source);
    const size_t bytes = g_heapBytes, allocations = g_allocations;
    ResetHeapPeak();
    state.ResumeTiming();
    Summing fund;
    SummaryRows appended;
    int keyCol = 7;
    fund.AddUpRow(*table, 31, GroupColumnsOf(31, 2, 3, 4), {}, {11, 12}, {std::begin(kDates), std::end(kDates)}, 1,
                  5, 0, keyCol, 11, 6, true, appended);
    const double rows = double(appended.size());
    state.counters["appended"] = rows;
    state.counters["bytes_per_row"] = double(g_heapBytes - bytes) / rows;
    state.counters["allocs_per_row"] = double(g_allocations - allocations) / rows;
    state.counters["peak_MB"] = double(g_heapPeak - bytes) / (1 << 20);
    // Freeing the grown table is no part of the summing.
    state.PauseTiming();
    table.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HoldingSummary)->Arg(1500)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(2);

// fund, date, company, style, custodian, then four values.
Table_Indicator ValueTable(int funds) {
  Table_Indicator table;
  for (int col = 0; col < 5; ++col) table.AddParameterColumn(Qn::Core::dtype_int4, false);
  for (int col = 0; col < 4; ++col) table.AddCol(Qn::Core::dtype_double, false);
  table.AddRow(uint32_t(funds * int(std::size(kDates))));
  uint32_t row = 0;
  for (const int d : kDates)
    for (int f = 0; f < funds; ++f, ++row) {
      const int ints[] = {2000001 + f, d, f % 80, f % 10, f % 15};
      for (uint32_t col = 0; col < 5; ++col) table.SetCell(col, row, ints[col]);
      for (uint32_t col = 5; col < 9; ++col) table.SetCell(col, row, 1e6 * (f % 97) + col);
    }
  return table;
}

void BM_ValueSummary(benchmark::State& state) {
  const Table_Indicator source = ValueTable(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    Table_Indicator table;
    table.Clone(source);
    state.ResumeTiming();
    Summing fund;
    SummaryRows appended;
    fund.AddUpRow(table, 31, GroupColumnsOf(31, 2, 3, 4), {}, {5, 6, 7, 8}, {std::begin(kDates), std::end(kDates)},
                  1, appended);
  }
}
BENCHMARK(BM_ValueSummary)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

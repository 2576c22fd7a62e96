// Ordering, Arrange and cell text over tables of the size the fund lists
// build: 60 columns of doubles, ints and texts with empty cells among them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "core/table/NoValue.h"
#include "core/table/Table.h"

using namespace Qn::Core;

namespace {

constexpr uint32_t kColumns = 60;

Table MakeTable(uint32_t rows) {
  Table table;
  std::mt19937 random(42);
  std::uniform_real_distribution<double> figure(-100, 100);
  std::uniform_int_distribution<int32_t> number(0, 999);
  for (uint32_t c = 0; c < kColumns; ++c) table.AddCol(c % 3 == 0 ? dtype_double : c % 3 == 1 ? dtype_int4 : dtype_val_string, false);
  table.AddRow(rows);
  CString text;
  for (uint32_t c = 0; c < kColumns; ++c) {
    for (uint32_t r = 0; r < rows; ++r) {
      const bool empty = number(random) < 100;
      switch (c % 3) {
        case 0: table.SetCell(c, r, empty ? NOVALUE_DOUBLE : figure(random)); break;
        case 1: table.SetCell(c, r, empty ? NOVALUE_INT4 : number(random)); break;
        default:
          text.Format(u"基金%d", number(random));
          table.SetCell(c, r, text);
      }
    }
  }
  return table;
}

const Table& Large() {
  static const Table table = MakeTable(100000);
  return table;
}

void BM_SortAndArrange(benchmark::State& state) {
  const uint32_t col = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Table table(Large());
    state.ResumeTiming();
    table.Sort(col, true);
    table.Arrange();
    benchmark::DoNotOptimize(table.GetRowCount());
  }
}
BENCHMARK(BM_SortAndArrange)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SortInMultiColAndArrange(benchmark::State& state) {
  MultiSortRule rules;
  rules.AddRule(0, false);  // double
  rules.AddRule(1, true);   // int
  rules.AddRule(2, true);   // text
  for (auto _ : state) {
    state.PauseTiming();
    Table table(Large());
    state.ResumeTiming();
    table.SortInMultiCol(rules);
    table.Arrange();
    benchmark::DoNotOptimize(table.GetRowCount());
  }
}
BENCHMARK(BM_SortInMultiColAndArrange)->Unit(benchmark::kMillisecond);

void BM_AppendTableByRow(benchmark::State& state) {
  Table whole(Large());
  Table source;
  whole.SubDrill(0, 0, 19, whole.GetRowCount() - 1, source, false);  // 100,000 x 20
  for (auto _ : state) {
    state.PauseTiming();
    Table target;
    target.CopyColumnInfoFrom(source);
    state.ResumeTiming();
    target.AppendTableByRow(source);
    benchmark::DoNotOptimize(target.GetRowCount());
  }
  state.SetItemsProcessed(state.iterations() * source.GetRowCount() * source.GetColCount());
}
BENCHMARK(BM_AppendTableByRow)->Unit(benchmark::kMillisecond);

void BM_GetCellString(benchmark::State& state) {
  static const Table table = MakeTable(10000);
  CString text;
  for (auto _ : state) {
    for (uint32_t r = 0; r < table.GetRowCount(); ++r)
      for (uint32_t c = 0; c < kColumns; ++c) table.GetCellString(c, r, text);
    benchmark::DoNotOptimize(text.GetLength());
  }
  state.SetItemsProcessed(state.iterations() * table.GetRowCount() * kColumns);
}
BENCHMARK(BM_GetCellString)->Unit(benchmark::kMillisecond);

}  // namespace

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

class BenchTable : public Table {
 public:
  void SortBy(uint32_t col, bool ascending) { m_columns[col]->m_pColumn->SortIndex(m_arrangement, ascending); }

  // Ordering by several keys through the columns' Compare.
  void SortByKeys(const std::vector<std::pair<uint32_t, bool>>& keys) {
    std::stable_sort(m_arrangement.begin(), m_arrangement.end(), [&](uint32_t x, uint32_t y) {
      for (const auto& [col, ascending] : keys) {
        const int32_t c = m_columns[col]->m_pColumn->Compare(x, y, ascending);
        if (c != 0) return c > 0;
      }
      return false;
    });
  }
};

BenchTable MakeTable(uint32_t rows) {
  BenchTable table;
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

const BenchTable& Large() {
  static const BenchTable table = MakeTable(100000);
  return table;
}

void BM_SortAndArrange(benchmark::State& state) {
  const uint32_t col = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    BenchTable table(Large());
    state.ResumeTiming();
    table.SortBy(col, true);
    table.Arrange();
    benchmark::DoNotOptimize(table.GetRowCount());
  }
}
BENCHMARK(BM_SortAndArrange)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_MultiKeySortAndArrange(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    BenchTable table(Large());
    state.ResumeTiming();
    table.SortByKeys({{1, true}, {0, false}, {2, true}});
    table.Arrange();
    benchmark::DoNotOptimize(table.GetRowCount());
  }
}
BENCHMARK(BM_MultiKeySortAndArrange)->Unit(benchmark::kMillisecond);

void BM_GetCellString(benchmark::State& state) {
  static const BenchTable table = MakeTable(10000);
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

// Display texts of a display table of the size the fund lists show: money,
// percent, date and plain styles over int, double and float columns, with
// empty cells among them. Goal: at least 2,000,000 cells a second. The base
// table's own cell texts of the same cells run beside as the anchor.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <random>

#include "core/table/NoValue.h"
#include "driver/tables/Table_Display.h"

using namespace Qn::Core;

namespace {

// Freed text storage stays with the allocator, as in the table benchmark:
// otherwise the export text's fresh pages, not the formatting, decide the time.
const bool kSteadyHeap = mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1;

struct Style {
  tagDataType type;
  tagEnumFormatStyle style;
  int precise;
  double ratio;
};

// Ten columns repeat through the table.
constexpr Style kStyles[] = {
    {dtype_int4, FORMAT_STYLE_MONEY, 0, 1},       {dtype_int4, FORMAT_STYLE_DATE, 0, 1},
    {dtype_int4, FORMAT_STYLE_PLAIN, 0, 1},       {dtype_double, FORMAT_STYLE_MONEY, 2, 10000},
    {dtype_double, FORMAT_STYLE_PERCENT, 2, 100}, {dtype_double, FORMAT_STYLE_PLAIN, 4, 1},
    {dtype_float, FORMAT_STYLE_MONEY, 2, 1},      {dtype_float, FORMAT_STYLE_PERCENT, 2, 1},
    {dtype_float, FORMAT_STYLE_PLAIN, 3, 1},      {dtype_double, FORMAT_STYLE_DATE, 0, 1},
};
constexpr uint32_t kStyleCount = sizeof kStyles / sizeof kStyles[0];

Table_Display MakeTable(uint32_t columns, uint32_t rows) {
  Table_Display table;
  for (uint32_t c = 0; c < columns; ++c) {
    const Style& s = kStyles[c % kStyleCount];
    table.AddCol(s.type, false);
    table.SetFormatStyle(c, s.style);
    table.SetPrecise(c, s.precise);
    table.SetOutputItemRatio(c, s.ratio);
  }
  table.AddRow(rows);
  std::mt19937 random(42);
  std::uniform_real_distribution<double> figure(-1e9, 1e9);
  std::uniform_int_distribution<int32_t> day(0, 9999);
  for (uint32_t c = 0; c < columns; ++c) {
    const Style& s = kStyles[c % kStyleCount];
    for (uint32_t r = 0; r < rows; ++r) {
      const bool empty = day(random) < 1000;
      const double value = figure(random);
      switch (s.type) {
        case dtype_int4: {
          const int32_t number = s.style == FORMAT_STYLE_DATE ? 20000101 + day(random) : static_cast<int32_t>(value);
          table.SetCell(c, r, empty ? NOVALUE_INT4 : number);
          break;
        }
        case dtype_float: table.SetCell(c, r, empty ? NOVALUE_FLOAT : static_cast<float>(value / 1e6)); break;
        default: table.SetCell(c, r, empty ? NOVALUE_DOUBLE : value);
      }
    }
  }
  return table;
}

template <class F>
double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// 1,000,000 cells: 10 columns of 100,000 rows.
void BM_DisplayCellString(benchmark::State& state) {
  static const Table_Display table = MakeTable(kStyleCount, 100000);
  const uint32_t rows = table.GetRowCount();
  CString text;
  double project = 0;
  double anchor = 0;
  for (auto _ : state) {
    const double seconds = Seconds([&] {
      for (uint32_t r = 0; r < rows; ++r)
        for (uint32_t c = 0; c < kStyleCount; ++c) table.GetCellString(c, r, text);
      benchmark::DoNotOptimize(text.GetLength());
    });
    state.SetIterationTime(seconds);
    project += seconds;
    anchor += Seconds([&] {
      for (uint32_t r = 0; r < rows; ++r)
        for (uint32_t c = 0; c < kStyleCount; ++c) table.Table::GetCellString(c, r, text);
      benchmark::DoNotOptimize(text.GetLength());
    });
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["anchor_ms"] = anchor / n * 1e3;
  state.counters["ratio"] = anchor > 0 ? project / anchor : 0;
  state.SetItemsProcessed(state.iterations() * rows * kStyleCount);
}
BENCHMARK(BM_DisplayCellString)->UseManualTime()->Unit(benchmark::kMillisecond);

// A full grid for export: 60 columns of 10,000 rows as one text.
void BM_DisplayTableToString(benchmark::State& state) {
  static const Table_Display table = MakeTable(60, 10000);
  for (auto _ : state) {
    const CString text = table.TableToString();
    benchmark::DoNotOptimize(text.GetLength());
  }
  state.SetItemsProcessed(state.iterations() * 60 * 10000);
}
BENCHMARK(BM_DisplayTableToString)->Unit(benchmark::kMillisecond);

}  // namespace

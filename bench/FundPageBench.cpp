// Sorting a filled industry distribution page: 10,000 funds by 99 columns
// (id, four texts, 23 industries of four doubles, founding date, company),
// by one value column with Sort and then Arrange, as the grid does when the
// user clicks a column head. Goal: under 30 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "driver/tables/Table_Display.h"

namespace {

using namespace Qn::Core;

constexpr uint32_t kFunds = 10000;
constexpr uint32_t kIndustries = 23;

void FillIndustryPage(Table_Display& table) {
  table.Clear();
  table.AddCol(dtype_int4, false);
  for (int i = 0; i < 4; ++i)
    table.AddCol(dtype_val_string, false);
  for (uint32_t i = 0; i < 4 * kIndustries; ++i)
    table.AddCol(dtype_double, false);
  table.AddCol(dtype_int4, false);
  table.AddCol(dtype_val_string, false);
  table.AddRow(kFunds);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(0, 1e9);
  for (uint32_t row = 0; row < kFunds; ++row) {
    table.SetCell(0, row, static_cast<int32_t>(2000001 + row));
    table.SetCell(1, row, CString(u"演示基金"));
    table.SetCell(2, row, CString(u"000001"));
    table.SetCell(3, row, CString(u"股票型"));
    table.SetCell(4, row, CString(u"--"));
    for (uint32_t col = 5; col < 5 + 4 * kIndustries; ++col)
      table.SetCell(col, row, value(random));
    table.SetCell(5 + 4 * kIndustries, row, 20200101);
    table.SetCell(6 + 4 * kIndustries, row, CString(u"演示基金管理有限公司"));
  }
}

void BM_SortIndustryPageByOneColumn(benchmark::State& state) {
  Table_Display table;
  FillIndustryPage(table);
  bool ascending = true;
  for (auto _ : state) {
    table.Sort(7, ascending);
    table.Arrange();
    ascending = !ascending;
    benchmark::DoNotOptimize(table.GetRowCount());
  }
}
BENCHMARK(BM_SortIndustryPageByOneColumn)->Unit(benchmark::kMillisecond);

}  // namespace

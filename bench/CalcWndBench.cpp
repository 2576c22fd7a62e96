// The screening and export windows over 10,000 funds on the headless
// backend, without the calculation service: the screening window's filter
// step with ten condition columns combined by AND, removing 9,000 rows (goal:
// under 1 s), beside a plain loop making the same comparisons over the same
// cells, and at a quarter, half and all of the rows to show the removal is
// not quadratic; and the export window taking the arrival of 10,000 rows by
// 50 columns: valid state, sort by the first column, fitted widths (goal:
// under 300 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "formula/expr/ExprValue.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/sample/IndSample.h"
#include "formula/table/IndSampleTable.h"
#include "formula/table/TColInfo.h"
#include "parampanel/grid/IndGrid.h"
#include "platform/gui/MessageBox.h"
#include "screener/condition/ConditionSetWnd.h"
#include "screener/export/Calc_ExportWnd.h"
#include "screener/filter/Calc_FilterWnd.h"

namespace {

constexpr int kFunds = 10000;
constexpr int kConditions = 10;
constexpr int kExportColumns = 50;
// Row r holds r % 10 in every condition column; "above 8" keeps one row in ten.
constexpr double kLimit = 8.0;

// The funds the rows point at, made once.
const std::vector<std::unique_ptr<IndSample>>& Funds() {
  static auto* funds = [] {
    auto* made = new std::vector<std::unique_ptr<IndSample>>;  // lives to the end of the process
    for (int i = 0; i < kFunds; ++i) {
      CString code;
      code.Format(u"%06d", 100000 + i);
      made->push_back(std::make_unique<IndSample>(i + 1, code, u"华夏成长"));
    }
    return made;
  }();
  return *funds;
}

IndicatorInfo& RealIndicator() {
  static IndicatorInfo indicator(9001, u"单位净值", u"", 1, 0x1FF, u"元", CString(), kTypeReal, 1, 2, 0, 0);
  return indicator;
}

// A work window whose table a benchmark fills directly.
template <class Wnd>
class BenchWnd : public Wnd {
 public:
  using Wnd::BindTable;
  using Wnd::m_table;
  using Wnd::UnbindTable;

  // `rows` funds; every cell of the columns valid with row % 10, or (export)
  // a value that orders the rows differently from their load order.
  void FillRows(int rows) {
    UnbindTable();
    IndSampleTable& table = *m_table;
    table.ClearRow();
    table.AppendRow(rows);
    for (int row = 0; row < rows; ++row) {
      table.SetRowData(row, reinterpret_cast<uintptr_t>(Funds()[static_cast<size_t>(row)].get()));
      for (int col = 0; col < table.GetColCount(); ++col) table.SetCell(row, col, static_cast<double>(row % 10));
    }
    for (int col = 0; col < table.GetColCount(); ++col) table.SetColInvalid(col, u"");
    table.ClearCellInvalid();
    table.SetTableInvalid(true);
    BindTable();
  }
};

CWnd& Parent() {
  static CWnd* parent = [] {
    auto* made = new CWnd;  // lives to the end of the process with its windows
    made->CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 800, nullptr, nullptr);
    SetMessageBoxHook([](HWND, const CString&, const CString&, UINT) { return IDOK; });
    return made;
  }();
  return *parent;
}

BenchWnd<Qn::Screener::Calc_FilterWnd>& FilterWnd() {
  static auto* wnd = [] {
    auto* made = new BenchWnd<Qn::Screener::Calc_FilterWnd>;
    made->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 780), &Parent(), 1);
    // Ten condition columns from a template: the add path stops at eight.
    std::vector<Ind_Param*> sets;
    CString combination;
    for (int i = 0; i < kConditions; ++i) {
      auto* set = new Ind_Param(&RealIndicator());
      set->compOp = 16;  // 大于
      set->compRatio = 1;
      set->limits = u"8";
      set->isVariable = true;
      sets.push_back(set);
      CString name;
      name.Format(i == 0 ? u"#%d" : u" AND #%d", i + 1);
      combination += name;
    }
    made->ResetGrid(sets);
    made->GetConditionSet().SetConditionCombinString(combination);
    CalcIndicatorEvnironment::SetFinished();
    return made;
  }();
  return *wnd;
}

void BM_FilterTenConditions(benchmark::State& state) {
  auto& wnd = FilterWnd();
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    wnd.FillRows(rows);
    state.ResumeTiming();
    wnd.OnCalcFilter();
  }
  if (wnd.GetTable().GetRowCount() != rows / 10) state.SkipWithError("the filter kept the wrong rows");
  state.SetComplexityN(rows);
}
BENCHMARK(BM_FilterTenConditions)
    ->Arg(kFunds / 4)
    ->Arg(kFunds / 2)
    ->Arg(kFunds)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// The same ten comparisons over the same cells, the failing rows dropped from a list.
void BM_FilterTenConditionsAnchor(benchmark::State& state) {
  auto& wnd = FilterWnd();
  const int rows = static_cast<int>(state.range(0));
  wnd.FillRows(rows);
  const IndSampleTable& table = wnd.GetTable();
  for (auto _ : state) {
    std::vector<int> kept;
    for (int row = 0; row < rows; ++row) {
      bool pass = true;
      for (int col = 0; col < kConditions && pass; ++col) pass = table.GetCellAsDouble(row, col) > kLimit;
      if (pass) kept.push_back(row);
    }
    benchmark::DoNotOptimize(kept.data());
  }
}
BENCHMARK(BM_FilterTenConditionsAnchor)->Arg(kFunds)->Unit(benchmark::kMillisecond);

BenchWnd<Qn::Screener::Calc_ExportWnd>& ExportWnd() {
  static auto* wnd = [] {
    auto* made = new BenchWnd<Qn::Screener::Calc_ExportWnd>;
    made->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 780), &Parent(), 2);
    std::vector<Ind_Param*> sets;
    for (int i = 0; i < kExportColumns; ++i) sets.push_back(new Ind_Param(&RealIndicator()));
    made->ResetGrid(sets);
    made->FillRows(kFunds);
    return made;
  }();
  return *wnd;
}

void BM_ExportArrival(benchmark::State& state) {
  auto& wnd = ExportWnd();
  for (auto _ : state) {
    state.PauseTiming();
    wnd.GetGrid().UnSort();
    wnd.GetTable().SetTableInvalid(true);
    state.ResumeTiming();
    wnd.SendMessage(WM_CALC_DATA_ARRIVED, 0, 0);
  }
}
BENCHMARK(BM_ExportArrival)->Unit(benchmark::kMillisecond);

}  // namespace

// A screening check over 10,000 funds with 8 condition columns: the
// environment started, one indicator test per column wrapped in a variable,
// the combination parsed and evaluated for every row, and the rows it
// removes collected. Anchor: the same 8 comparisons and the same
// combination as a plain loop over vectors. Goal: under 10 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AnchorPair.h"
#include "formula/condition/CompOp.h"
#include "formula/expr/ExprValue.h"
#include "formula/function/CalcEnvironment.h"
#include "formula/parser/ExprParser.h"
#include "formula/table/TableTemp.h"

namespace {

constexpr int kFunds = 10000;
constexpr const char16_t* kCombination = u"#1 AND (#2 OR #3) AND (NOT #4) AND (#5 OR #6) AND (#7 OR #8)";

struct Condition {
  int type;
  int compOp;
  const char16_t* limits;
};

// One condition per column, in column order.
const Condition kConditions[] = {
    {kTypeReal, kCompGreater, u"1.0"},    {kTypeInteger, kCompBetween, u"3,8"}, {kTypeText, kCompContains, u"股票"},
    {kTypeReal, kCompLess, u"0.5"},       {kTypeInteger, kCompEqual, u"2"},     {kTypeReal, kCompGreaterEqual, u"100"},
    {kTypeInteger, kCompNotEqual, u"0"},  {kTypeText, kCompEqual, u"A"},
};

// The columns as plain vectors, and the same values in a calculation table
// with every cell valid.
struct FundColumns {
  std::vector<double> real[3];  // columns 0, 3, 5
  std::vector<int> integer[3];  // columns 1, 4, 6
  std::vector<CString> text[2];  // columns 2, 7
  TableTemp table;

  FundColumns() {
    for (const Condition& c : kConditions) table.AppendCol(c.type, 1);
    table.AppendRow(kFunds);
    uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
    const char16_t* kinds[] = {u"股票型", u"债券型", u"混合型", u"偏股票"};
    const char16_t* grades[] = {u"A", u"B", u"C"};
    for (int row = 0; row < kFunds; ++row) {
      real[0].push_back(0.5 + next() % 200 / 100.0);
      integer[0].push_back(next() % 12);
      text[0].push_back(kinds[next() % 4]);
      real[1].push_back(next() % 100 / 100.0);
      integer[1].push_back(next() % 4);
      real[2].push_back(next() % 200);
      integer[2].push_back(next() % 3);
      text[1].push_back(grades[next() % 3]);
      const int columnsOfReal[] = {0, 3, 5}, columnsOfInteger[] = {1, 4, 6}, columnsOfText[] = {2, 7};
      for (int k = 0; k < 3; ++k) table.SetCell(row, columnsOfReal[k], real[k][row]);
      for (int k = 0; k < 3; ++k) table.SetCell(row, columnsOfInteger[k], integer[k][row]);
      for (int k = 0; k < 2; ++k) table.SetCell(row, columnsOfText[k], text[k][row]);
    }
    // Marked and cleared column by column, as the server calculation fills a table.
    for (int col = 0; col < table.GetColCount(); ++col) table.SetColInvalid(col, u"");
    table.ClearCellInvalid();
  }
};

// The screening window's check: the rows whose value is present and not 1.
void ScreenRows(TableTemp& table, std::vector<int>& removed) {
  CalcEnvironment::GetInstance()->InitEnvironment(table.GetRowCount());
  ExprParser parser;
  parser.SetScript(kCombination);
  for (int col = 0; col < table.GetColCount(); ++col) {
    const Condition& c = kConditions[col];
    parser.AddVariable(new ExprVariable(new ExprIndicatorFunction(col + 1, &table, col, c.compOp, 1, c.limits)));
  }
  removed.clear();
  if (!parser.Parse()) return;
  ExprValue* root = parser.GetRootExpr();
  for (int row = 0; row < table.GetRowCount(); ++row) {
    int value = 0;
    if (root->GetValue(row, value) && value != 1) removed.push_back(row);
  }
}

void PlainRows(const FundColumns& f, std::vector<int>& removed) {
  removed.clear();
  for (int row = 0; row < kFunds; ++row) {
    const bool c1 = f.real[0][row] > 1.0;
    const bool c2 = f.integer[0][row] >= 3 && f.integer[0][row] <= 8;
    const bool c3 = f.text[0][row].Find(u"股票") >= 0;
    const bool c4 = f.real[1][row] < 0.5;
    const bool c5 = f.integer[1][row] == 2;
    const bool c6 = f.real[2][row] >= 100;
    const bool c7 = f.integer[2][row] != 0;
    const bool c8 = f.text[1][row] == u"A";
    if (!(c1 && (c2 || c3) && !c4 && (c5 || c6) && (c7 || c8))) removed.push_back(row);
  }
}

void BM_FormulaScreen(benchmark::State& state) {
  static FundColumns funds;
  CalcIndicatorEvnironment::SetFinished();
  std::vector<int> screened, plain;
  ScreenRows(funds.table, screened);
  PlainRows(funds, plain);
  if (screened != plain) return state.SkipWithError("the formula and the plain loop remove different rows");
  Pair pair;
  for (auto _ : state) {
    const Measured project = Measure([&] { ScreenRows(funds.table, screened); });
    const Measured anchor = Measure([&] {
      PlainRows(funds, plain);
      benchmark::DoNotOptimize(plain.data());
    });
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
  state.counters["removed"] = static_cast<double>(screened.size());
  state.counters["goal_ms"] = 10;
  CalcIndicatorEvnironment::Reset();
  CalcEnvironment::GetInstance()->InitEnvironment(0);
}

}  // namespace

BENCHMARK(BM_FormulaScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

// The record import of 3,000 trade lines on the ten-year ledger account in
// the benchmark universe (15,000 securities), the automatic fee on: the
// import as "开始转换" runs it, its four lookup tables built first (goal:
// under 1 s), against parsing the same lines with the tables already built
// (goal: the import within 3x of that).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AnchorPair.h"
#include "bench/LedgerAccountLogon.h"
#include "platform/gui/MessageBox.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/windows/import/RecordImport.h"

namespace {

using namespace Qn::AM::UI::DLG;

// Buys and sells of the universe's listed and open-end funds, a line each,
// dated over the days before the server's.
std::vector<CString> TradeLines(const ImportLookupTables& tables) {
  std::vector<CString> codes;
  for (const auto* map : {&tables.listedFunds, &tables.openFunds})
    for (const auto& [code, id] : *map) codes.push_back(code);
  std::vector<CString> lines;
  Qn::AM::CQnAMDateTime day(Qn::AM::GetServerDate(), 100000);
  for (int i = 0; i < kMaxImportLines; ++i) {
    if (i % 10 == 0) day.AddDays(-1);
    lines.push_back(FormatString(u"%s\t10:%02d:%02d\t%s\t%s\t1.%03d\t%d00\t5.00", day.Format().Left(10), i % 60,
                                 i / 60 % 60, i % 2 ? u"卖出" : u"买入", codes[i % codes.size()], i % 1000,
                                 1 + i % 50));
  }
  return lines;
}

void BM_ImportTradeLines(benchmark::State& state) {
  LedgerBench::AccountLogon logon;
  if (!logon.loggedOn) return state.SkipWithError("the ledger account could not be logged on");
  CImportDef def = BuiltInImportDef(kImportTrade);
  def.autoCalcFee = 1;
  ImportLookupTables built;
  built.Prepare(def);
  const std::vector<CString> lines = TradeLines(built);
  int refused = 0;
  const MessageBoxHook previous = SetMessageBoxHook([&refused](HWND, const CString&, const CString&, UINT) {
    ++refused;
    return IDYES;
  });
  // A round before the measured ones: the first import grows the heap by
  // its tables and meets the ledger and its own code cold, costs that no
  // later import pays and the parse, which always runs after an import,
  // never meets.
  {
    std::vector<Qn::AM::GL::CTradeTabRow> rows;
    ImportLookupTables tables;
    if (!ImportTradeRecords(lines, kImportTrade, def, tables, rows)) std::abort();
    refused = 0;
  }
  Pair pair;
  double tablesSeconds = 0;
  for (auto _ : state) {
    std::vector<Qn::AM::GL::CTradeTabRow> rows;
    // The dialog keeps its tables after the import: they go outside the measure.
    ImportLookupTables tables;
    const Measured project = Measure([&] {
      if (!ImportTradeRecords(lines, kImportTrade, def, tables, rows)) std::abort();
    });
    const Measured anchor = Measure([&] {
      for (const CString& line : lines) {
        Qn::AM::GL::CTradeTabRow row;
        benchmark::DoNotOptimize(ParseTradeLine(line, def, kImportTrade, built, row));
      }
    });
    // The share of the import that building the tables takes.
    ImportLookupTables scratch;
    tablesSeconds += Measure([&] { scratch.Prepare(def); }).seconds;
    if (rows.size() + static_cast<size_t>(refused) != lines.size()) std::abort();
    refused = 0;
    pair.Add(state, project, anchor);
  }
  SetMessageBoxHook(previous);
  pair.Report(state);
  state.counters["tables_ms"] = tablesSeconds / static_cast<double>(state.iterations()) * 1e3;
  state.counters["goal_ms"] = 1000;
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_ImportTradeLines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

// The calculation table of the screening and export windows over the
// benchmark universe's 10,000 funds by 60 columns (name, code, then reals,
// integers and dates in turn, of a fixed seed, every cell valid).
// - Sort by the name column, then a real column. Anchor: std::sort of
//   (name, value) pairs of the same rows in the same pinyin order. Goal:
//   under 30 ms.
// - The whole table as text. Anchor: the same cell texts, made beforehand,
//   appended to one reserved string. Goal: under 150 ms, and linear: the
//   table of 20,000 rows (the funds twice) at most 2.2 times the 10,000
//   ("ratio_20000" counter).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "bench/AnchorPair.h"
#include "core/util/UtilityString.h"
#include "formula/table/TableTemp.h"
#include "platform/base/TextConvert.h"
#include "services/DemoBaseInfo.h"
#include "services/DemoUniverse.h"

namespace {

constexpr int kCalcColumns = 60;
constexpr int kNameCol = 0;
constexpr int kFirstRealCol = 2;

struct FundNames {
  std::vector<CString> names;
  std::vector<CString> codes;
};

const FundNames& BenchFunds() {
  static const FundNames funds = [] {
    FundNames made;
    const auto universe = Qn::Services::MakeDemoUniverse(Qn::Services::kBenchmarkUniverse);
    for (const auto& record : Qn::Services::DemoBaseInfo(universe))
      if (record.id >= 2000001 && record.id < 3000001) {
        made.names.push_back(FromUtf8(record.name));
        made.codes.push_back(FromUtf8(record.code));
      }
    return made;
  }();
  return funds;
}

// The funds `copies` times over as rows.
std::unique_ptr<TableTemp> MakeCalcTable(int copies) {
  const FundNames& funds = BenchFunds();
  auto table = std::make_unique<TableTemp>();
  table->AppendCol(kTypeText, 2);
  for (int col = kFirstRealCol; col < kCalcColumns; ++col)
    table->AppendCol(col % 3 == 2 ? kTypeReal : col % 3 == 0 ? kTypeInteger : kTypeDate, 1);
  const int rows = static_cast<int>(funds.names.size()) * copies;
  table->AppendRow(rows);
  std::mt19937 random(11);
  std::uniform_real_distribution<double> real(-50.0, 5e6);
  std::uniform_int_distribution<int> integer(0, 100000);
  std::uniform_int_distribution<int> day(0, 27);
  for (int row = 0; row < rows; ++row) {
    const size_t fund = row % funds.names.size();
    table->SetCell(row, 0, funds.names[fund]);
    table->SetCell(row, 1, funds.codes[fund]);
    for (int col = kFirstRealCol; col < kCalcColumns; ++col) {
      switch (table->GetColDataType(col)) {
        case kTypeReal: table->SetCell(row, col, real(random)); break;
        case kTypeInteger: table->SetCell(row, col, integer(random)); break;
        default: table->SetCell(row, col, 20200101 + day(random) + 100 * (col % 12));
      }
    }
  }
  for (int col = 0; col < kCalcColumns; ++col) table->SetColInvalid(col, u"");
  table->ClearCellInvalid();
  table->UnSort();
  return table;
}

void BM_SortByNameThenReal(benchmark::State& state) {
  const auto table = MakeCalcTable(1);
  const std::vector<int> keys = {kNameCol + 1, kFirstRealCol + 1};
  std::vector<std::pair<CString, double>> pairs;
  for (int row = 0; row < table->GetRowCount(); ++row)
    pairs.emplace_back(table->GetCellAsString(row, kNameCol), table->GetCellAsDouble(row, kFirstRealCol));
  Pair pair;
  for (auto _ : state) {
    const Measured project = Measure([&] { table->Sort(keys); });
    std::vector<std::pair<CString, double>> sorted = pairs;
    const Measured anchor = Measure([&] {
      std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        const int order = Qn::Core::UtilityString::ComparePinYin(a.first, b.first);
        return order != 0 ? order < 0 : a.second < b.second;
      });
    });
    pair.Add(state, project, anchor);
    benchmark::DoNotOptimize(sorted.data());
  }
  pair.Report(state);
  state.SetItemsProcessed(state.iterations() * table->GetRowCount());
}
BENCHMARK(BM_SortByNameThenReal)->UseManualTime()->Unit(benchmark::kMillisecond);

double TextSeconds(TableTemp& table) {
  CString text;
  return Measure([&] { table.GetTableString(text, u"\t", u"\r\n", u""); }).seconds;
}

void BM_TableString(benchmark::State& state) {
  const auto table = MakeCalcTable(1);
  const auto doubled = MakeCalcTable(2);
  std::vector<CString> cells;
  size_t length = 0;
  for (int row = 0; row < table->GetRowCount(); ++row)
    for (int col = 0; col < kCalcColumns; ++col) {
      cells.push_back(table->GetCellString(row, col));
      length += cells.back().GetLength() + 1;
    }
  Pair pair;
  double doubledSeconds = 0;
  for (auto _ : state) {
    const Measured project = Measure([&] {
      CString text;
      table->GetTableString(text, u"\t", u"\r\n", u"");
      benchmark::DoNotOptimize(text.GetString());
    });
    const Measured anchor = Measure([&] {
      std::u16string text;
      text.reserve(length + 2 * table->GetRowCount());
      for (size_t i = 0; i < cells.size(); ++i) {
        text += u'\t';
        text += cells[i].View();
        if (i % kCalcColumns == kCalcColumns - 1) text += u"\r\n";
      }
      benchmark::DoNotOptimize(text.data());
    });
    pair.Add(state, project, anchor);
    doubledSeconds += TextSeconds(*doubled);
  }
  pair.Report(state);
  state.counters["ratio_20000"] = pair.project.seconds > 0 ? doubledSeconds / pair.project.seconds : 0;
  state.SetItemsProcessed(state.iterations() * table->GetRowCount() * kCalcColumns);
}
BENCHMARK(BM_TableString)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

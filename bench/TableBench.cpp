// Ordering, Arrange and cell text over tables of the size the fund lists
// build: 60 columns of doubles, ints and texts with empty cells among them.
// Each table path runs beside its anchor, the same work done on plain
// vectors of the same data, and reports both times, their ratio and the
// heap each takes above what it starts with.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>

#include "bench/AnchorPair.h"
#include "core/table/NoValue.h"
#include "core/table/Table.h"

using namespace Qn::Core;

namespace {

constexpr uint32_t kColumns = 60;

// Freed column storage stays with the allocator: otherwise whether a run
// gets recycled or fresh pages depends on what ran before it, not on it.
const bool kSteadyHeap = mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1;

// Column c holds doubles when c % 3 is 0, ints when 1, texts when 2.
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

// The table's columns as plain vectors: column c is doubles[c / 3],
// ints[c / 3] or texts[c / 3] by c % 3.
struct PlainColumns {
  std::vector<std::vector<double>> doubles;
  std::vector<std::vector<int32_t>> ints;
  std::vector<std::vector<CString>> texts;

  template <class T>
  static std::vector<T> Column(const Table& table, uint32_t col) {
    std::vector<T> values(table.GetRowCount());
    for (uint32_t r = 0; r < table.GetRowCount(); ++r) table.GetCell(col, r, values[r]);
    return values;
  }

  explicit PlainColumns(const Table& table) {
    for (uint32_t c = 0; c < kColumns; ++c) {
      switch (c % 3) {
        case 0: doubles.push_back(Column<double>(table, c)); break;
        case 1: ints.push_back(Column<int32_t>(table, c)); break;
        default: texts.push_back(Column<CString>(table, c));
      }
    }
  }
};

const Table& Large() {
  static const Table table = MakeTable(100000);
  return table;
}

const PlainColumns& LargePlain() {
  static const PlainColumns plain(Large());
  return plain;
}

// The anchor of sort and Arrange: a stable sort of an index, then each
// column gathered by it into a new vector.
template <class Less>
void SortAndGather(PlainColumns& plain, Less less) {
  std::vector<uint32_t> order(plain.doubles[0].size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), less);
  auto gather = [&order](auto& column) {
    std::remove_reference_t<decltype(column)> arranged;
    arranged.reserve(order.size());
    for (uint32_t stored : order) arranged.push_back(std::move(column[stored]));
    column.swap(arranged);
  };
  for (auto& column : plain.doubles) gather(column);
  for (auto& column : plain.ints) gather(column);
  for (auto& column : plain.texts) gather(column);
}

void BM_SortAndArrange(benchmark::State& state) {
  const uint32_t col = static_cast<uint32_t>(state.range(0));
  Pair pair;
  for (auto _ : state) {
    Table table(Large());
    const Measured project = Measure([&] {
      table.Sort(col, true);
      table.Arrange();
    });
    PlainColumns plain(LargePlain());
    const Measured anchor = Measure([&] {
      switch (col % 3) {
        case 0: {
          const auto& v = plain.doubles[col / 3];
          SortAndGather(plain, [&v](uint32_t a, uint32_t b) { return v[a] < v[b]; });
          break;
        }
        case 1: {
          const auto& v = plain.ints[col / 3];
          SortAndGather(plain, [&v](uint32_t a, uint32_t b) { return v[a] < v[b]; });
          break;
        }
        default: {
          const auto& v = plain.texts[col / 3];
          SortAndGather(plain, [&v](uint32_t a, uint32_t b) { return v[a] < v[b]; });
        }
      }
    });
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
}
BENCHMARK(BM_SortAndArrange)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SortInMultiColAndArrange(benchmark::State& state) {
  MultiSortRule rules;
  rules.AddRule(0, false);  // double
  rules.AddRule(1, true);   // int
  rules.AddRule(2, true);   // text
  Pair pair;
  for (auto _ : state) {
    Table table(Large());
    const Measured project = Measure([&] {
      table.SortInMultiCol(rules);
      table.Arrange();
    });
    PlainColumns plain(LargePlain());
    const Measured anchor = Measure([&] {
      const auto& d = plain.doubles[0];
      const auto& i = plain.ints[0];
      const auto& t = plain.texts[0];
      SortAndGather(plain, [&](uint32_t a, uint32_t b) {
        if (d[a] != d[b]) return d[a] > d[b];
        if (i[a] != i[b]) return i[a] < i[b];
        return t[a] < t[b];
      });
    });
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
}
BENCHMARK(BM_SortInMultiColAndArrange)->UseManualTime()->Unit(benchmark::kMillisecond);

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

// The anchor of a number's cell text: snprintf or to_chars into a narrow
// buffer, widened into the text.
void PutAscii(CString& text, const char* digits, size_t length) {
  std::copy(digits, digits + length, text.GetBufferSetLength(static_cast<int>(length)));
}

void BM_GetCellString(benchmark::State& state) {
  static const Table table = MakeTable(10000);
  static const PlainColumns plain(table);
  const uint32_t rows = table.GetRowCount();
  CString text;
  Pair pair;
  for (auto _ : state) {
    const Measured project = Measure([&] {
      for (uint32_t r = 0; r < rows; ++r)
        for (uint32_t c = 0; c < kColumns; ++c) table.GetCellString(c, r, text);
      benchmark::DoNotOptimize(text.GetLength());
    });
    const Measured anchor = Measure([&] {
      char digits[512];
      for (uint32_t r = 0; r < rows; ++r) {
        for (uint32_t c = 0; c < kColumns; ++c) {
          switch (c % 3) {
            case 0: {
              const double v = plain.doubles[c / 3][r];
              if (IsNoValue(v))
                text = EMPTY_TEXT;
              else
                PutAscii(text, digits, static_cast<size_t>(std::snprintf(digits, sizeof digits, "%f", v)));
              break;
            }
            case 1: {
              const int32_t v = plain.ints[c / 3][r];
              if (v == NOVALUE_INT4)
                text = EMPTY_TEXT;
              else
                PutAscii(text, digits, static_cast<size_t>(std::to_chars(digits, std::end(digits), v).ptr - digits));
              break;
            }
            default: text = plain.texts[c / 3][r];
          }
        }
      }
      benchmark::DoNotOptimize(text.GetLength());
    });
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
  state.SetItemsProcessed(state.iterations() * rows * kColumns);
}
BENCHMARK(BM_GetCellString)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

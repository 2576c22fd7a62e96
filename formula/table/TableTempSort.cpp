// The table's row order: a quicksort of row indices by one column, refined
// over runs of equal values by the next keys. The order of equal rows
// follows from the quicksort's own steps, which are kept as they are.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/util/UtilityString.h"
#include "formula/table/TableTemp.h"

namespace {

// The classic in-place quicksort (middle pivot, not stable) of rows paired
// with their values. The smaller side recurses and the larger one loops, so
// the depth stays logarithmic; the sides are disjoint, so the result is the
// same as recursing on both.
template <class T, class Less>
void QuickSortRows(std::vector<std::pair<int, T>>& items, int lo, int hi, Less less) {
  while (lo < hi) {
    const T pivot = items[(lo + hi) / 2].second;
    int i = lo;
    int j = hi;
    do {
      while (less(items[i].second, pivot) && i < hi) ++i;
      while (less(pivot, items[j].second) && j > lo) --j;
      if (i <= j) {
        std::swap(items[i], items[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - lo < hi - i) {
      if (lo < j) QuickSortRows(items, lo, j, less);
      lo = i;
    } else {
      if (i < hi) QuickSortRows(items, i, hi, less);
      hi = j;
    }
  }
}

// Reads each row's value once, sorts positions lo .. hi of order by it.
template <class T, class Read, class Less>
void SortOrderBy(std::vector<int>& order, int lo, int hi, Read read, Less less) {
  if (lo >= hi) return;
  std::vector<std::pair<int, T>> items;
  items.reserve(hi - lo + 1);
  for (int p = lo; p <= hi; ++p) items.emplace_back(order[p], read(order[p]));
  QuickSortRows(items, 0, hi - lo, less);
  for (int p = lo; p <= hi; ++p) order[p] = items[p - lo].first;
}

}  // namespace

void TableTemp::UnSort() {
  m_displayOrder.resize(m_rowCount);
  for (int row = 0; row < m_rowCount; ++row) m_displayOrder[row] = row;
}

void TableTemp::Sort(int col, bool ascending) {
  const int key = std::abs(col + 1);
  Sort(ascending ? key : -key);
}

void TableTemp::Sort(int key) { Sort(std::vector<int>{key}); }

void TableTemp::Sort(const std::vector<int>& keys) {
  if (keys.empty() || m_rowCount <= 1) return;
  UnSort();
  std::vector<int> order = m_displayOrder;
  std::vector<int> result;
  _QuickSort(order, result, 0, m_rowCount - 1, std::abs(keys[0]) - 1, keys[0] > 0);
  m_displayOrder = std::move(result);
  _Iter_MultiSort(keys, 1, 0, m_rowCount);
}

void TableTemp::_QuickSort(std::vector<int>& order, std::vector<int>& result, int lo, int hi, int col,
                           bool ascending) {
  switch (GetColDataType(col)) {
    case kTypeInteger:
    case kTypeBool: _QuickSortInt(order, lo, hi, col); break;
    case kTypeDate: _QuickSortDate(order, lo, hi, col); break;
    case kTypeReal: _QuickSortDouble(order, lo, hi, col); break;
    case kTypeText: _QuickSortString(order, lo, hi, col); break;
  }
  result = order;
  if (!ascending) std::reverse(result.begin(), result.end());
}

void TableTemp::_QuickSortInt(std::vector<int>& order, int lo, int hi, int col) {
  SortOrderBy<int>(
      order, lo, hi, [&](int row) { return GetCellAsInteger(row, col); }, std::less<int>());
}

void TableTemp::_QuickSortDate(std::vector<int>& order, int lo, int hi, int col) { _QuickSortInt(order, lo, hi, col); }

void TableTemp::_QuickSortDouble(std::vector<int>& order, int lo, int hi, int col) {
  SortOrderBy<double>(
      order, lo, hi, [&](int row) { return GetCellAsDouble(row, col); }, std::less<double>());
}

void TableTemp::_QuickSortString(std::vector<int>& order, int lo, int hi, int col) {
  SortOrderBy<CString>(
      order, lo, hi, [&](int row) { return GetCellAsString(row, col); },
      [](const CString& a, const CString& b) { return Qn::Core::UtilityString::ComparePinYin(a, b) < 0; });
}

void TableTemp::_Iter_MultiSort(const std::vector<int>& keys, int level, int from, int to) {
  if (level < 1 || level > static_cast<int>(keys.size()) - 1) return;
  const int col = std::abs(keys[level - 1]) - 1;
  const int type = GetColDataType(col);
  if (type < kTypeInteger || type > kTypeDate) return;
  auto equal = [&](int a, int b) {
    switch (type) {
      case kTypeText: return GetCellAsString(a, col) == GetCellAsString(b, col);
      case kTypeReal: return std::fabs(GetCellAsDouble(a, col) - GetCellAsDouble(b, col)) < kRealTolerance;
      default: return GetCellAsInteger(a, col) == GetCellAsInteger(b, col);
    }
  };
  const int nextCol = std::abs(keys[level]) - 1;
  for (int start = from; start < to;) {
    int end = start + 1;
    while (end < to && equal(m_displayOrder[end - 1], m_displayOrder[end])) ++end;
    if (end - start > 1) {
      std::vector<int> run(m_displayOrder.begin() + start, m_displayOrder.begin() + end);
      std::vector<int> sorted;
      _QuickSort(run, sorted, 0, end - start - 1, nextCol, keys[level] > 0);
      std::copy(sorted.begin(), sorted.end(), m_displayOrder.begin() + start);
      _Iter_MultiSort(keys, level + 1, start, end);
    }
    start = end;
  }
}

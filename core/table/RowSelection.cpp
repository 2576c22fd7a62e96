/*
 * Picks rows of a table by listed keys, by a key range or by one value. The key and range
 * selections collect row numbers and pass them to CopyRows, which appends the chosen columns to
 * the target; FindRowsOfValue only adds row numbers to the caller's list. A key column that does
 * not exist or has another element type selects nothing. The range selection sorts its source
 * first, while the others take the source as const.
 */
#include "core/table/RowSelection.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Qn::Core {

namespace {

// The element type must match exactly: looking for an int32_t key in an int64_t column finds
// nothing.
template <class T>
bool HoldsType(const Table& table, uint32_t col) {
  if (col >= table.GetColCount()) return false;
  const Column* column = table.GetColumn(col)->m_pColumn;
  return dynamic_cast<const TypeColumn<T>*>(column) || dynamic_cast<const TypeColumn_SingleCell<T>*>(column);
}

// Copies the rows of each key in the order of `keys`, each key's rows in
// stored-row order. One pass over the key column keeps only the rows of a
// listed key: the other rows cost a lookup among the listed keys alone.
template <class Keys>
void SelectByKeys(uint32_t keyCol, const Table& source, Table& target, const uint32_t* columns, uint32_t count,
                  const Keys& keys) {
  using Key = typename Keys::value_type;
  if (!HoldsType<Key>(source, keyCol)) return;
  // A sorted copy without repeats serves the binary search, while the caller's order stays in
  // keys. Keys 7, 3, 7 give listed 3, 7.
  std::vector<Key> listed(keys.begin(), keys.end());
  std::sort(listed.begin(), listed.end());
  listed.erase(std::unique(listed.begin(), listed.end(), [](const Key& a, const Key& b) { return !(a < b); }),
               listed.end());
  // Gives the key's index in listed, or -1 when it is not there.
  const auto placeOf = [&listed](const Key& key) -> ptrdiff_t {
    const auto at = std::lower_bound(listed.begin(), listed.end(), key);
    return at != listed.end() && !(key < *at) ? at - listed.begin() : -1;
  };
  std::vector<std::vector<std::pair<uint32_t, uint32_t>>> rowsOf(listed.size());  // (stored row, row)
  for (uint32_t row = 0; row < source.GetRowCount(); ++row) {
    Key key{};
    source.GetCell(keyCol, row, key);
    if (const ptrdiff_t place = placeOf(key); place >= 0)
      rowsOf[size_t(place)].emplace_back(source.GetArrangementAt(row), row);
  }
  // Row numbers and stored rows can run in different orders, so a list is sorted by stored row,
  // but only when it is not already in order.
  for (auto& list : rowsOf)
    if (!std::is_sorted(list.begin(), list.end())) std::sort(list.begin(), list.end());
  std::vector<uint32_t> rows;
  // Walking keys rather than listed keeps the caller's order and repeats: 7, 3, 7 copies the rows
  // of 7, then those of 3, then those of 7 again.
  for (const Key& key : keys)
    if (const ptrdiff_t place = placeOf(key); place >= 0)
      for (const auto& [stored, row] : rowsOf[size_t(place)]) rows.push_back(row);
  CopyRows(source, target, columns, count, rows);
}

// Finds the range with two binary searches. The inclusive flag affects only the low bound; a key
// equal to high is taken either way. With keys 2, 4, 4, 6, low 4 and high 6, inclusive takes rows
// 1 to 3, otherwise only row 3.
template <class T>
void SelectInRange(uint32_t keyCol, Table& source, Table& target, const uint32_t* columns, uint32_t count, T low,
                   T high, bool inclusive) {
  if (source.GetRowCount() == 0 || !HoldsType<T>(source, keyCol) || low > high) return;
  MultiSortRule ascending;
  // Both searches need keys that rise with the row number, so the sort must come before them.
  ascending.AddRule(keyCol, true);
  source.SortInMultiCol(ascending);
  source.Arrange();

  auto keyAt = [&](uint32_t row) {
    T key{};
    source.GetCell(keyCol, row, key);
    return key;
  };
  uint32_t first = 0, end = source.GetRowCount();
  // First row inside the low bound, then the first row past the high bound.
  for (uint32_t lo = 0, hi = end; lo < hi;) {
    const uint32_t mid = lo + (hi - lo) / 2;
    const T key = keyAt(mid);
    if (inclusive ? key < low : key <= low)
      lo = first = mid + 1;
    else
      hi = mid;
  }
  // Starting at first is enough, since the rows before it are already ruled out.
  for (uint32_t lo = first, hi = end; lo < hi;) {
    const uint32_t mid = lo + (hi - lo) / 2;
    if (keyAt(mid) <= high)
      lo = mid + 1;
    else
      hi = end = mid;
  }
  // The range can fall between two keys: with 2, 4, 4, 6 and both bounds 5, first and end are both
  // 3.
  if (first >= end) return;
  std::vector<uint32_t> rows(end - first);
  for (uint32_t k = 0; k < rows.size(); ++k) rows[k] = first + k;
  CopyRows(source, target, columns, count, rows);
}

// Appends the matching row numbers in stored-row order and keeps what rows already holds. If rows
// 0 and 1 both match and are stored at 5 and 2, the list gets 1, then 0.
template <class T>
void FindRows(std::vector<uint32_t>& rows, const Table& table, uint32_t col, T value) {
  if (!HoldsType<T>(table, col)) return;
  std::vector<std::pair<uint32_t, uint32_t>> matches;  // (stored row, row)
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    T cell{};
    table.GetCell(col, row, cell);
    if (cell == value) matches.emplace_back(table.GetArrangementAt(row), row);
  }
  std::sort(matches.begin(), matches.end());
  for (const auto& match : matches) rows.push_back(match.second);
}

}  // namespace

// Source row rows[k] goes to target row start + k, and each column keeps its number in both
// tables. A row number listed twice is copied twice.
void CopyRows(const Table& source, Table& target, const uint32_t* columns, uint32_t count,
              const std::vector<uint32_t>& rows) {
  const uint32_t start = target.GetRowCount();
  const uint32_t n = static_cast<uint32_t>(rows.size());
  target.AddRow(n);
  // Columns of one element type on both sides copy as a whole, by stored rows.
  const bool rowsExist =
      std::all_of(rows.begin(), rows.end(), [&source](uint32_t row) { return row < source.GetRowCount(); });
  // CopyRowsFrom works on stored rows, so row numbers are translated on both sides. A single row
  // number outside the source leaves these lists empty and sends all the columns through the
  // cell-by-cell copy.
  std::vector<uint32_t> from, to;
  if (rowsExist) {
    from.resize(n);
    to.resize(n);
    for (uint32_t k = 0; k < n; ++k) {
      from[k] = source.GetArrangementAt(rows[k]);
      to[k] = target.GetArrangementAt(start + k);
    }
  }
  std::vector<uint32_t> cellwise;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t col = columns[i];
    // The bounds tests come first so that GetColumn is not asked for a column that either table
    // lacks. A refused copy has changed nothing, so the column can still go cell by cell.
    const bool whole = rowsExist && col < source.GetColCount() && col < target.GetColCount() &&
                       target.GetColumn(col)->m_pColumn->CopyRowsFrom(*source.GetColumn(col)->m_pColumn,
                                                                      from.data(), to.data(), n);
    if (!whole) cellwise.push_back(col);
  }
  // The variant carries a value between columns whose element types may differ.
  VariantData value;
  for (uint32_t k = 0; k < n && !cellwise.empty(); ++k) {
    for (const uint32_t col : cellwise) {
      source.GetCell(col, rows[k], value);
      target.SetCell(col, start + k, value);
    }
  }
}

// A set is walked in ascending order, so the copied rows come grouped by rising key.
void SelectRowsInSet(uint32_t keyCol, const Table& source, Table& target, const uint32_t* columns, uint32_t count,
                     const std::set<int32_t>& keys) {
  SelectByKeys(keyCol, source, target, columns, count, keys);
}

void SelectRowsInSet(uint32_t keyCol, const Table& source, Table& target, const uint32_t* columns, uint32_t count,
                     const std::set<uint8_t>& keys) {
  SelectByKeys(keyCol, source, target, columns, count, keys);
}

// The rows follow the order of the list, unlike with a set.
void SelectRowsInVector(uint32_t keyCol, const Table& source, Table& target, const uint32_t* columns,
                        uint32_t count, const std::vector<int32_t>& keys) {
  SelectByKeys(keyCol, source, target, columns, count, keys);
}

void SelectRowsInVector(uint32_t keyCol, const Table& source, Table& target, const uint32_t* columns,
                        uint32_t count, const std::vector<CString>& keys) {
  SelectByKeys(keyCol, source, target, columns, count, keys);
}

void SelectRowsInRange(uint32_t keyCol, Table& source, Table& target, const uint32_t* columns, uint32_t count,
                       int32_t low, int32_t high, bool inclusive) {
  SelectInRange(keyCol, source, target, columns, count, low, high, inclusive);
}

void SelectRowsInRange(uint32_t keyCol, Table& source, Table& target, const uint32_t* columns, uint32_t count,
                       int64_t low, int64_t high, bool inclusive) {
  SelectInRange(keyCol, source, target, columns, count, low, high, inclusive);
}

void FindRowsOfValue(std::vector<uint32_t>& rows, const Table& table, uint32_t col, int32_t value) {
  FindRows(rows, table, col, value);
}

// Searches int64_t columns only; the int32_t overload does not reach them.
void FindRowsOfValue(std::vector<uint32_t>& rows, const Table& table, uint32_t col, int64_t value) {
  FindRows(rows, table, col, value);
}

}  // namespace Qn::Core

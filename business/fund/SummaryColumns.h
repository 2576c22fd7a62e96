#pragma once
// Typed access to the columns the summing members of VaZero read and write
// over large holdings lists: the column is checked once, not per cell. As
// with Table::GetCell and SetCell, a column of another type or an index out
// of range reads and writes nothing.
#include <climits>
#include <cstdint>
#include <vector>

#include "core/table/NoValue.h"
#include "core/table/Table.h"

namespace Qn::Business {

// One cell as Table::GetCell reads it, `fallback` when nothing is read.
template <class T>
T CellOf(const Core::Table& table, int col, uint32_t row, T fallback = T{}) {
  if (col >= 0) table.GetCell(static_cast<uint32_t>(col), row, fallback);
  return fallback;
}

template <class T>
class CellColumn {
 public:
  CellColumn(Core::Table& table, int col) : m_table(table), m_col(col) {
    if (col < 0 || static_cast<uint32_t>(col) >= table.GetColCount()) return;
    Core::ColumnInfo* info = table.GetColumn(static_cast<uint32_t>(col));
    m_singleCell = info->m_bSingleCell;
    m_column = m_singleCell ? nullptr : dynamic_cast<Core::TypeColumn<T>*>(info->m_pColumn);
  }

  int Index() const { return m_col; }

  void Read(uint32_t row, T& value) const {
    if (m_column && row < m_table.GetRowCount())
      value = m_column->GetValue(m_table.GetArrangementAt(row));
    else if (m_singleCell)
      m_table.GetCell(static_cast<uint32_t>(m_col), row, value);
  }
  T Get(uint32_t row, T fallback) const {
    Read(row, fallback);
    return fallback;
  }
  void Write(uint32_t row, const T& value) {
    if (m_column && row < m_table.GetRowCount())
      m_column->SetValue(m_table.GetArrangementAt(row), value);
    else if (m_singleCell)
      m_table.SetCell(static_cast<uint32_t>(m_col), row, value);
  }

 private:
  Core::Table& m_table;
  int m_col;
  bool m_singleCell = false;
  Core::TypeColumn<T>* m_column = nullptr;
};

// The int and double columns a summary adds up, and one row's running sums.
// A sum starts at 0 and adds only cells at or above 0 (no-value cells are
// below); a row that merged with nothing keeps its cells as they stand.
class SumColumns {
 public:
  SumColumns(Core::Table& table, const std::vector<int>& intCols, const std::vector<int>& doubleCols) {
    for (const int col : intCols) m_ints.emplace_back(table, col);
    for (const int col : doubleCols) m_doubles.emplace_back(table, col);
  }
  size_t IntCount() const { return m_ints.size(); }
  size_t Width() const { return m_ints.size() + m_doubles.size(); }
  bool Holds(int col) const { return Position(col) >= 0; }
  // The place of a column in a row's sums, -1 when it is no sum column.
  int Position(int col) const {
    for (size_t i = 0; i < m_ints.size(); ++i)
      if (m_ints[i].Index() == col) return static_cast<int>(i);
    for (size_t i = 0; i < m_doubles.size(); ++i)
      if (m_doubles[i].Index() == col) return static_cast<int>(m_ints.size() + i);
    return -1;
  }

  // A row's cells as they stand (ints widened), at `out` of Width() values.
  // A column that cannot be read gives the no-value cell, which no sum takes.
  void ReadRaw(uint32_t row, double* out) const {
    size_t i = 0;
    for (const auto& col : m_ints) out[i++] = col.Get(row, Core::NOVALUE_INT4);
    for (const auto& col : m_doubles) out[i++] = col.Get(row, Core::NOVALUE_DOUBLE);
  }
  // Turns cells as they stand into a sum of them alone.
  void StartSum(double* sums) const {
    for (size_t i = 0; i < Width(); ++i)
      if (!(sums[i] >= 0)) sums[i] = 0;
  }
  void Add(uint32_t row, double* sums) const {
    size_t i = 0;
    for (const auto& col : m_ints) {
      const int32_t v = col.Get(row, Core::NOVALUE_INT4);
      if (v >= 0) sums[i] += v;
      ++i;
    }
    for (const auto& col : m_doubles) {
      const double v = col.Get(row, Core::NOVALUE_DOUBLE);
      if (v >= 0) sums[i] += v;
      ++i;
    }
  }
  // Writes the sums into a row; with `sentinels` a value below 0 is written
  // as its column's no-value cell.
  void Write(uint32_t row, const double* sums, bool sentinels) {
    size_t i = 0;
    for (auto& col : m_ints) {
      const double v = sums[i++];
      col.Write(row, sentinels && v < 0 ? Core::NOVALUE_INT4 : ToInt(v));
    }
    for (auto& col : m_doubles) {
      const double v = sums[i++];
      col.Write(row, sentinels && v < 0 ? Core::NOVALUE_DOUBLE : v);
    }
  }

 private:
  // An int sum past the int range keeps the largest int.
  static int32_t ToInt(double v) { return v >= INT32_MAX ? INT32_MAX : static_cast<int32_t>(v); }

  std::vector<CellColumn<int32_t>> m_ints;
  std::vector<CellColumn<double>> m_doubles;
};

}  // namespace Qn::Business

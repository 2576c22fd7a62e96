// The filter adapter: a snapshot of the full table, and per column the rows
// whose values the user chose to keep.
#include <cmath>
#include <set>

#include "widgets/grid/GridAdapterTable.h"

using Qn::Core::Table;
using Qn::Core::Table_Display;

namespace {

// Floating values match when they differ by less than 0.00001, dates when they differ by less than
// half a second (5.787e-6 days * 86400 = 0.5 s). Dates that are not valid match only on equal
// status.
template <class T>
bool SameCell(const Table& table, uint32_t col, uint32_t a, uint32_t b) {
  T x{};
  T y{};
  table.GetCell(col, a, x);
  table.GetCell(col, b, y);
  if constexpr (std::is_floating_point_v<T>) {
    return std::fabs(x - y) < static_cast<T>(0.00001);
  } else if constexpr (std::is_same_v<T, COleDateTime>) {
    if (x.GetStatus() != y.GetStatus()) return false;
    return x.GetStatus() != COleDateTime::valid || std::fabs(x.m_dt - y.m_dt) < 5.787037037037037e-6;
  } else {
    return x == y;
  }
}

// Whether two rows of the table hold equal values in the column, compared
// by the column's element type.
bool SameValue(const Table& table, uint32_t col, uint32_t a, uint32_t b) {
  using namespace Qn::Core;
  // A type without a case matches nothing, not even its own row, so a filter on such a column
  // removes every row.
  switch (table.GetColType(col)) {
    case dtype_bool: return SameCell<bool>(table, col, a, b);
    case dtype_char: return SameCell<WCHAR>(table, col, a, b);
    case dtype_byte: return SameCell<uint8_t>(table, col, a, b);
    case dtype_int2: return SameCell<int16_t>(table, col, a, b);
    case dtype_uint2: return SameCell<uint16_t>(table, col, a, b);
    case dtype_int4: return SameCell<int32_t>(table, col, a, b);
    case dtype_uint4: return SameCell<uint32_t>(table, col, a, b);
    case dtype_int8: return SameCell<int64_t>(table, col, a, b);
    case dtype_uint8:
    case dtype_rowversion: return SameCell<uint64_t>(table, col, a, b);
    case dtype_float: return SameCell<float>(table, col, a, b);
    case dtype_double:
    case dtype_decimal: return SameCell<double>(table, col, a, b);
    case dtype_qndatetime: return SameCell<COleDateTime>(table, col, a, b);
    case dtype_val_binary:
    case dtype_val_string:
    case dtype_val_ansi_string:
    case dtype_val_unic_string: return SameCell<CString>(table, col, a, b);
    default: return false;
  }
}

}  // namespace

GridAdapterTable_Filter::GridAdapterTable_Filter() : m_snapshot(std::make_unique<Table_Display>()) {}

GridAdapterTable_Filter::~GridAdapterTable_Filter() = default;

// Old filters hold row numbers of the old snapshot, so they are cleared with it. The snapshot is
// taken only here: later changes to the shown table do not reach it, and DoFilter overwrites them.
void GridAdapterTable_Filter::AssignTable(Table* table) {
  m_filters.clear();
  m_snapshot->Clear();
  if (auto* display = dynamic_cast<Table_Display*>(table)) m_snapshot->Clone(*display);
  GridAdapterTable::AssignTable(table);
}

// emplace ignores a text already present, so the first row wins: the texts x, a, x give (a, 1) and
// (x, 0). values is appended to, while chosen is replaced.
void GridAdapterTable_Filter::GetFilterList(int col, std::vector<std::pair<CString, int>>& values,
                                            std::vector<int>& chosen) const {
  const int actual = ColIndexGridToActual(col);
  std::map<CString, int> firstRows;
  if (actual >= 0 && actual < static_cast<int>(m_snapshot->GetColCount())) {
    CString text;
    for (uint32_t i = 0; i < m_snapshot->GetRowCount(); ++i) {
      // Cleared for each row, so that no text is carried over from the previous one.
      text.Empty();
      m_snapshot->GetCellString(actual, i, text);
      firstRows.emplace(text, static_cast<int>(i));
    }
  }
  values.insert(values.end(), firstRows.begin(), firstRows.end());
  chosen.clear();
  if (const auto it = m_filters.find(actual); it != m_filters.end()) chosen = it->second;
}

// rows are snapshot row numbers, as handed out by GetFilterList, and stand for their values. The
// filter is kept by table column.
void GridAdapterTable_Filter::SetFilterList(int col, const std::vector<int>& rows) {
  const int actual = ColIndexGridToActual(col);
  if (rows.empty())
    m_filters.erase(actual);
  else
    m_filters[actual] = rows;
}

bool GridAdapterTable_Filter::ClearFilter() {
  m_filters.clear();
  return DoFilter();
}

bool GridAdapterTable_Filter::DoFilter() {
  auto* shown = dynamic_cast<Table_Display*>(m_table);
  const uint32_t rows = m_snapshot->GetRowCount();
  if (!shown || rows == 0 || shown->GetColCount() != m_snapshot->GetColCount()) return false;
  // Every run starts again from the full snapshot, so rows removed by an earlier filter come back
  // before the new choice applies.
  shown->Clone(*m_snapshot);
  shown->Arrange();
  if (m_filters.empty()) return true;
  std::vector<uint32_t> candidates(rows);
  for (uint32_t i = 0; i < rows; ++i) candidates[i] = i;
  // A row must match some chosen value in every filtered column. With column 0 holding A, B, A and
  // column 1 holding 1, 1, 2, choosing row 0 in both leaves rows 0 and 2 after the first column
  // and only row 0 after the second.
  for (const auto& [col, chosen] : m_filters) {
    if (candidates.empty()) break;
    std::set<uint32_t> next;
    const bool known = col >= 0 && col < static_cast<int>(rows ? m_snapshot->GetColCount() : 0);
    for (const int value : chosen) {
      // Chosen rows outside the snapshot are skipped; if none is usable, the column keeps no row.
      if (!known || value < 0 || static_cast<uint32_t>(value) >= rows) continue;
      for (const uint32_t row : candidates)
        if (SameValue(*m_snapshot, col, row, value)) next.insert(row);
    }
    candidates.assign(next.begin(), next.end());
  }
  const std::set<uint32_t> keep(candidates.begin(), candidates.end());
  // Deletes from the bottom up, so the rows still to be checked keep their snapshot numbers.
  for (uint32_t row = rows; row-- > 0;)
    if (!keep.count(row)) shown->DeleteRow(row, 1);
  shown->Arrange();
  return true;
}

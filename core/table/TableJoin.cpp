#include "core/table/Table.h"

namespace Qn::Core {

void Table::AppendColumns(Table& source, uint32_t first, uint32_t last, bool share, bool stopWithoutColumns) {
  Arrange();
  source.Arrange();
  // Counted first: a table appended to itself grows as it appends.
  const uint32_t count = source.GetColCount();
  for (uint32_t a = first; a <= last && a < count; ++a) {
    const ColumnInfo* info = source.m_columns[a];
    if (!info->m_bSingleCell && (stopWithoutColumns || !m_columns.empty()) &&
        m_arrangement.size() != source.m_arrangement.size())
      return;
    if (share) {
      AttachColumn(source, a, a, true);
    } else {
      AddCol(info->m_type, info->m_bSingleCell);
      CopyColumnData(source, a, GetColCount() - 1);
    }
  }
}

void Table::AppendColumn(Table& source, uint32_t first, uint32_t last, bool share) {
  AppendColumns(source, first, last, share, false);
}

void Table::AppendTableByColumn(Table& source, bool share) {
  AppendColumns(source, 0, NOT_FOUND, share, true);
}

void Table::AppendTableByRow(Table& source, bool) {
  Arrange();
  source.Arrange();
  if (m_columns.size() != source.m_columns.size()) return;

  // Every column must fit before any row is added, so that a mismatch
  // never leaves a half-filled table.
  for (uint32_t i = 0; i < m_columns.size(); ++i) {
    const ColumnInfo* mine = m_columns[i];
    const ColumnInfo* theirs = source.m_columns[i];
    if (mine->m_type != theirs->m_type || mine->m_bSingleCell != theirs->m_bSingleCell) return;
    if (!mine->m_bSingleCell) continue;
    VariantData a, b;
    GetCell(i, 0, a);
    source.GetCell(i, 0, b);
    // Decimal values compare as doubles: their own comparison never finds
    // two of them equal.
    const bool same = a.m_type == dtype_decimal ? a.Raw<double>() == b.Raw<double>() : a == b;
    if (!same) return;
  }

  const uint32_t start = m_rowCount;
  AddRow(source.m_rowCount);
  VariantData value;
  for (uint32_t i = 0; i < m_columns.size(); ++i) {
    if (m_columns[i]->m_bSingleCell) continue;
    for (uint32_t j = 0; j < source.m_rowCount; ++j) {
      source.GetCell(i, j, value);
      SetCell(i, start + j, value);
    }
  }
}

}  // namespace Qn::Core

// The grid's sorting: one key handed to the table, mirrored in the column records.
#include <cstdlib>

#include "formula/table/IndSampleTable.h"
#include "parampanel/grid/IndGrid.h"

// Keys are 1-based and signed so that column 0 can sort descending too: col 2 gives 3 or -3. The
// two positions past the last table column are accepted as well, though no column record mirrors
// them.
void IndGrid::Sort(int col, bool ascending) {
  if (!m_table || col < 0 || col >= m_table->GetColCount() + 2) return;
  m_sortKeys.assign(1, ascending ? col + 1 : -(col + 1));
  m_table->Sort(m_sortKeys);
  _ResetSortFlags();
  Redraw();
}

void IndGrid::Sort(int col) {
  const int key = _GetCurrentSort();
  bool ascending = true;
  // The same column flips its direction and another column keeps the current one: key -3 with col
  // 2 sorts ascending, with col 4 descending.
  if (key != 0) ascending = std::abs(key) == col + 1 ? key < 0 : key > 0;
  Sort(col, ascending);
}

void IndGrid::UnSort() {
  m_sortKeys.clear();
  if (m_table) m_table->UnSort();
  _ResetSortFlags();
  Redraw();
}

int IndGrid::_GetColSort(int position) const {
  for (int key : m_sortKeys)
    if (std::abs(key) == position + 1) return key > 0 ? 1 : -1;
  return 0;
}

int IndGrid::_GetCurrentSort() const { return m_sortKeys.empty() ? 0 : m_sortKeys.front(); }

void IndGrid::_ResetSortFlags() {
  if (!m_table) return;
  for (int col = 0; col < m_table->GetColCount(); ++col) {
    TExtData_GridCol* record = ColRecord(col);
    if (!record) continue;
    record->m_sortPos = 0;
    for (size_t n = 0; n < m_sortKeys.size(); ++n)
      if (std::abs(m_sortKeys[n]) == col + 1) record->m_sortPos = m_sortKeys[n] > 0 ? int(n + 1) : -int(n + 1);
  }
}

// Needs the new columns in the table but the old marks still in the records, since a mark shows
// where the sorted column went. Going from 5 to 4 columns, key 7 (position 6) becomes 6 - 5 + 4 +
// 1 = 6. If no marked record remains, the key is dropped.
void IndGrid::FollowSortKey(int oldColCount) {
  const int key = _GetCurrentSort();
  if (key == 0) return;
  const int position = std::abs(key) - 1;
  const int sign = key > 0 ? 1 : -1;
  const int cols = m_table->GetColCount();
  m_sortKeys.clear();
  if (position >= oldColCount) {
    m_sortKeys.push_back(sign * (position - oldColCount + cols + 1));  // the code or the short name
  } else {
    for (int col = 0; col < cols; ++col)
      if (const TExtData_GridCol* record = ColRecord(col); record && record->m_sortPos != 0) {
        m_sortKeys.push_back(sign * (col + 1));
        break;
      }
  }
  _ResetSortFlags();
}

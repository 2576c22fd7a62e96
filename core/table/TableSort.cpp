#include <algorithm>

#include "core/table/Table.h"

namespace Qn::Core {

bool Table::SetSortRange(uint32_t first, uint32_t last) {
  if (first >= m_rowCount || last >= m_rowCount || first > last) return false;
  m_sortFirst = first;
  m_sortLast = last;
  return true;
}

void Table::Sort(uint32_t col, bool ascending, bool) {
  if (col >= m_columns.size()) return;
  // Deleted rows wait at the arrangement's end until the next Arrange; a sort
  // over the whole arrangement would bring them back.
  if (m_arrangement.size() > m_rowCount) Arrange();
  if (m_sortFirst == NOT_FOUND || m_sortLast == NOT_FOUND)
    m_columns[col]->m_pColumn->SortIndex(m_arrangement, ascending);
  else
    PartialSort(col, m_sortFirst, m_sortLast, ascending);
}

void Table::PartialSort(uint32_t col, uint32_t first, uint32_t last, bool ascending) {
  Arrange();
  if (col >= m_columns.size() || m_arrangement.empty()) return;
  const uint32_t end = static_cast<uint32_t>(m_arrangement.size() - 1);
  if (first > end || last > end) return;
  m_columns[col]->m_pColumn->PartialSortIndex(m_arrangement, std::min(first, last), std::max(first, last),
                                              ascending);
}

void Table::SortInMultiCol(const MultiSortRule& rules) {
  if (m_arrangement.size() > m_rowCount) Arrange();
  if (rules.GetRuleCount() > 0) {
    // The first key sorts with its type known; the others only break its ties.
    std::vector<std::pair<const Column*, bool>> next;
    for (uint32_t i = 1; i < rules.GetRuleCount(); ++i)
      next.emplace_back(m_columns[rules.GetRule(i).first]->m_pColumn, rules.GetRule(i).second);
    const Column::Ties ties = [&next](uint32_t x, uint32_t y) {
      for (const auto& [column, ascending] : next)
        if (const int32_t order = column->Compare(x, y, ascending)) return order;
      return int32_t{0};
    };
    const auto& [first, ascending] = rules.GetRule(0);
    m_columns[first]->m_pColumn->StableSortIndex(m_arrangement, ascending, ties);
  }
  RaiseNotify(NOTIFY_SORT, 0, 0);
}

}  // namespace Qn::Core

/*
 * Searches column groups in order, so the earlier of two groups sharing a column wins; the -1 for
 * no match can go straight to GetGroupName, which answers with an empty name.
 */
#include "portfolio/windows/CAM_ColGroupSet.h"

#include <algorithm>

namespace Qn::AM::UI::DLG {

int CAM_ColGroupSet::FindGroupOfColumn(int column) const {
  for (size_t i = 0; i < m_groups.size(); ++i)
    if (std::ranges::find(m_groups[i].m_columns, column) != m_groups[i].m_columns.end()) return static_cast<int>(i);
  return -1;
}

CString CAM_ColGroupSet::GetGroupName(int index) const {
  if (index < 0 || index >= static_cast<int>(m_groups.size())) return {};
  return m_groups[static_cast<size_t>(index)].m_name;
}

}  // namespace Qn::AM::UI::DLG

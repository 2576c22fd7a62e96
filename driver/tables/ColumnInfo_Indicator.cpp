/*
 * Copies an indicator column's description: both copying methods wrap a cloned column in a new
 * object with CopyInto and carry the ids over with TakeIds.
 */
#include "driver/tables/ColumnInfo_Indicator.h"

namespace Qn::Core {

void ColumnInfo_Indicator::TakeIds(const ColumnInfo_Indicator& other) {
  m_iid = other.m_iid;
  m_fileId = other.m_fileId;
  m_tableId = other.m_tableId;
  m_bSingleCell = other.m_bSingleCell;
}

ColumnInfo* ColumnInfo_Indicator::SubClone(uint32_t first, uint32_t last) {
  Column* column = m_pColumn->SubClone(first, last);
  if (!column) return nullptr;
  auto* copy = new ColumnInfo_Indicator;
  CopyInto(*copy, column);
  copy->TakeIds(*this);
  return copy;
}

ColumnInfo* ColumnInfo_Indicator::Clone() const {
  auto* copy = new ColumnInfo_Indicator;
  CopyInto(*copy, m_pColumn->Clone());
  copy->TakeIds(*this);
  // TakeIds covers neither the parameter list nor the format, so the full copy sets them itself.
  copy->m_params = m_params;
  copy->m_pFormat = m_pFormat;
  return copy;
}

}  // namespace Qn::Core

/*
 * Copies a database column's description into another of the same class, field name included; both
 * copying methods pass their new column to Described, which leaves the format null.
 */
#include "core/table/ColumnInfo_ADO.h"

namespace Qn::Core {

ColumnInfo* ColumnInfo_ADO::SubClone(uint32_t first, uint32_t last) {
  Column* column = m_pColumn->SubClone(first, last);
  return column ? Described(column) : nullptr;
}

ColumnInfo* ColumnInfo_ADO::Clone() const { return Described(m_pColumn->Clone()); }

ColumnInfo_ADO* ColumnInfo_ADO::Described(Column* column) const {
  auto* copy = new ColumnInfo_ADO;
  CopyInto(*copy, column);
  copy->m_strFieldName = m_strFieldName;
  return copy;
}

}  // namespace Qn::Core

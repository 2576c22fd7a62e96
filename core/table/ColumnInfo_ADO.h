#pragma once
// The description of a database-bound table's column: a column description
// with the name of its database field, and never a string format.
#include "core/table/ColumnInfo.h"
#include "platform/base/CString.h"

namespace Qn::Core {

class ColumnInfo_ADO : public ColumnInfo {
 public:
  ColumnInfo_ADO() = default;
  ~ColumnInfo_ADO() override = default;

  // Same element type, single-cell flag and field name; owned, no format.
  ColumnInfo* SubClone(uint32_t first, uint32_t last) override;
  ColumnInfo* Clone() const override;

  CString m_strFieldName;

 private:
  // A description like this one around a new column.
  ColumnInfo_ADO* Described(Column* column) const;
};

}  // namespace Qn::Core

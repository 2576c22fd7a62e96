#pragma once
// Fast cell reads for the cell-text renderers: the column is reached by its
// description's type code, without a run-time type check per cell.
#include <cassert>
#include <type_traits>

#include "core/table/NoValue.h"
#include "core/table/Table.h"

namespace Qn::Core {

// Whether a number is its type's no-value sentinel.
template <class T>
bool IsEmptyCell(const T& v) {
  if constexpr (std::is_floating_point_v<T>)
    return IsNoValue(v);
  else if constexpr (std::is_same_v<T, uint8_t>)
    return v == NOVALUE_BYTE;
  else if constexpr (std::is_same_v<T, int16_t>)
    return v == NOVALUE_INT2;
  else if constexpr (std::is_same_v<T, uint16_t>)
    return v == NOVALUE_UINT2;
  else if constexpr (std::is_same_v<T, int32_t>)
    return v == NOVALUE_INT4;
  else if constexpr (std::is_same_v<T, uint32_t>)
    return v == NOVALUE_UINT4;
  else if constexpr (std::is_same_v<T, int64_t>)
    return v == NOVALUE_INT8;
  else
    return v == NOVALUE_UINT8;
}

// Reads the cell as GetCell does, without asking the column for its type:
// a description's type code always names its column's element type. A row
// past the table leaves the value as it was.
template <class T>
void ReadCell(const Table& table, const ColumnInfo& info, uint32_t row, T& value) {
  if (row >= table.GetRowCount()) return;
  if (info.m_bSingleCell) {
    assert(dynamic_cast<const TypeColumn_SingleCell<T>*>(info.m_pColumn) && "type code and column disagree");
    value = static_cast<const TypeColumn_SingleCell<T>*>(info.m_pColumn)->GetValue();
  } else {
    assert(dynamic_cast<const TypeColumn<T>*>(info.m_pColumn) && "type code and column disagree");
    value = static_cast<const TypeColumn<T>*>(info.m_pColumn)->GetValue(table.GetArrangementAt(row));
  }
}

}  // namespace Qn::Core

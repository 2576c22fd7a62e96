#pragma once
// The description of one table column: its column object, type code,
// borrowed and single-cell flags, and display format.
#include "core/table/Column.h"
#include "core/table/DataType.h"

namespace Qn::Core {

class StringFormat;

class ColumnInfo {
 public:
  ColumnInfo() = default;
  ColumnInfo(const ColumnInfo&) = delete;
  ColumnInfo& operator=(const ColumnInfo&) = delete;
  // Frees the column unless it is borrowed from another table.
  virtual ~ColumnInfo();

  // A description owning a copy of stored rows first to last; never
  // borrowed, no format. Null when the column refuses the range.
  virtual ColumnInfo* SubClone(uint32_t first, uint32_t last);
  // A description owning a copy of the whole column, with the same format.
  virtual ColumnInfo* Clone() const;

  // A new column object for a type code; throws BadCast for a code that
  // has no column. Single-cell columns start with a nominal count of 1.
  static Column* CreateFactory(tagDataType type, uint32_t capacity, bool singleCell);

  Column* m_pColumn = nullptr;
  tagDataType m_type = dtype_bool;
  bool m_bBorrowed = false;
  bool m_bSingleCell = false;
  StringFormat* m_pFormat = nullptr;

 protected:
  // Fills a copy's fields from this description around a new column.
  void CopyInto(ColumnInfo& copy, Column* column) const;
};

}  // namespace Qn::Core

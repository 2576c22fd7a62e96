/*
 * Builds column objects from type codes and copies column descriptions together with the data they
 * point to. Both copying methods first get a new column from the old one, then CopyInto sets up a
 * fresh description around it. CreateFactory turns a type code into an element type, and typed
 * reads that cast by the code depend on that pairing.
 */
#include "core/table/ColumnInfo.h"

#include "core/table/TypeColumn.h"
#include "core/table/TypeColumn_SingleCell.h"
#include "platform/base/BadCast.h"

namespace Qn::Core {

namespace {

template <class T>
Column* MakeColumn(uint32_t capacity, bool singleCell) {
  // The capacity plays no part for a single-cell column.
  if (singleCell) return new TypeColumn_SingleCell<T>(1);
  return new TypeColumn<T>(capacity);
}

}  // namespace

ColumnInfo::~ColumnInfo() {
  if (!m_bBorrowed) delete m_pColumn;
  m_pColumn = nullptr;
  m_bBorrowed = false;
}

void ColumnInfo::CopyInto(ColumnInfo& copy, Column* column) const {
  copy.m_pColumn = column;
  copy.m_type = m_type;
  // The column passed in is new, so the copy has to free it even when this description only
  // borrows its own.
  copy.m_bBorrowed = false;
  copy.m_bSingleCell = m_bSingleCell;
}

ColumnInfo* ColumnInfo::SubClone(uint32_t first, uint32_t last) {
  Column* column = m_pColumn->SubClone(first, last);
  // Testing before the description is allocated leaves nothing to free when the range is refused.
  if (!column) return nullptr;
  auto* copy = new ColumnInfo;
  CopyInto(*copy, column);
  return copy;
}

ColumnInfo* ColumnInfo::Clone() const {
  auto* copy = new ColumnInfo;
  CopyInto(*copy, m_pColumn->Clone());
  // Only the pointer is copied: both descriptions then refer to one format object, which the
  // destructor here does not free.
  copy->m_pFormat = m_pFormat;
  return copy;
}

Column* ColumnInfo::CreateFactory(tagDataType type, uint32_t capacity, bool singleCell) {
  switch (type) {
    case dtype_bool: return MakeColumn<bool>(capacity, singleCell);
    case dtype_char: return MakeColumn<WCHAR>(capacity, singleCell);
    case dtype_byte: return MakeColumn<uint8_t>(capacity, singleCell);
    case dtype_int2: return MakeColumn<int16_t>(capacity, singleCell);
    case dtype_uint2: return MakeColumn<uint16_t>(capacity, singleCell);
    case dtype_int4: return MakeColumn<int32_t>(capacity, singleCell);
    case dtype_uint4: return MakeColumn<uint32_t>(capacity, singleCell);
    case dtype_int8: return MakeColumn<int64_t>(capacity, singleCell);
    case dtype_uint8:
    case dtype_rowversion: return MakeColumn<uint64_t>(capacity, singleCell);
    case dtype_float: return MakeColumn<float>(capacity, singleCell);
    case dtype_double:
    case dtype_decimal: return MakeColumn<double>(capacity, singleCell);
    case dtype_qndatetime: return MakeColumn<COleDateTime>(capacity, singleCell);
    case dtype_val_binary:
    case dtype_val_string:
    case dtype_val_ansi_string:
    case dtype_val_unic_string: return MakeColumn<CString>(capacity, singleCell);
    // dtype_guid, dtype_qndate and dtype_qntime end here too.
    default: throw BadCast();
  }
}

}  // namespace Qn::Core


// Cells of an indicator table by value and as text.
#include "core/table/NoValue.h"
#include "core/table/VariantCell.h"
#include "driver/tables/Table_Indicator.h"

namespace Qn::Core {

void Table_Indicator::SetCell(uint32_t col, uint32_t row, const VariantData& value) {
  VariantCell<Table_Indicator>::Write(*this, col, row, value.GetDataType(), value);
}

void Table_Indicator::GetCell(uint32_t col, uint32_t row, VariantData& value) const {
  VariantCell<Table_Indicator>::Read(*this, col, row, GetColType(col), value);
}

namespace {

// Reads the cell as the typed family does; false when nothing was read.
template <class T>
bool ReadTypedCell(const Table_Indicator& table, const ColumnInfo& info, uint32_t row, T& value) {
  if (info.m_bSingleCell) {
    auto* column = dynamic_cast<const TypeColumn_SingleCell<T>*>(info.m_pColumn);
    if (!column) return false;
    value = column->GetValue();
    return true;
  }
  auto* column = dynamic_cast<const TypeColumn<T>*>(info.m_pColumn);
  if (!column || row >= table.GetRowCount()) return false;
  value = column->GetValue(table.GetArrangementAt(row));
  return true;
}

// An integer cell, printed through the signed type of its width.
template <class T, class Shown>
void IntegerText(const Table_Indicator& table, const ColumnInfo& info, uint32_t row, T noValue,
                 const char16_t* pattern, CString& text) {
  T value{};
  if (!ReadTypedCell(table, info, row, value)) return;
  if (value == noValue)
    text = EMPTY_TEXT;
  else
    text.Format(pattern, static_cast<Shown>(value));
}

template <class T>
void FloatText(const Table_Indicator& table, const ColumnInfo& info, uint32_t row, CString& text) {
  T value{};
  if (!ReadTypedCell(table, info, row, value)) return;
  // A NaN or an infinity is no figure either.
  if (IsNoFigure(value))
    text = EMPTY_TEXT;
  else
    text.Format(u"%f", static_cast<double>(value));
}

}  // namespace

void Table_Indicator::GetCellString(uint32_t col, uint32_t row, CString& text) const {
  if (col >= GetColCount()) return;
  const ColumnInfo& info = *m_columns[col];
  switch (info.m_type) {
    case dtype_bool: {
      bool value = false;
      if (ReadTypedCell(*this, info, row, value)) text = value ? u"true" : u"false";
      break;
    }
    case dtype_char: {
      WCHAR value = 0;
      if (ReadTypedCell(*this, info, row, value))
        text = value == NOVALUE_CHAR ? CString(EMPTY_TEXT) : CString(value);
      break;
    }
    case dtype_byte: IntegerText<uint8_t, int32_t>(*this, info, row, NOVALUE_BYTE, u"%d", text); break;
    case dtype_int2: IntegerText<int16_t, int32_t>(*this, info, row, NOVALUE_INT2, u"%d", text); break;
    case dtype_uint2: IntegerText<uint16_t, int32_t>(*this, info, row, NOVALUE_UINT2, u"%d", text); break;
    case dtype_int4: IntegerText<int32_t, int32_t>(*this, info, row, NOVALUE_INT4, u"%d", text); break;
    case dtype_uint4: IntegerText<uint32_t, int32_t>(*this, info, row, NOVALUE_UINT4, u"%d", text); break;
    case dtype_int8: IntegerText<int64_t, int64_t>(*this, info, row, NOVALUE_INT8, u"%I64d", text); break;
    case dtype_uint8: IntegerText<uint64_t, int64_t>(*this, info, row, NOVALUE_UINT8, u"%I64d", text); break;
    case dtype_float: FloatText<float>(*this, info, row, text); break;
    case dtype_double:
    case dtype_decimal: FloatText<double>(*this, info, row, text); break;
    case dtype_qndatetime: {
      COleDateTime value;
      if (!ReadTypedCell(*this, info, row, value)) break;
      // The zero date-time is the column's empty cell; a value that is not
      // valid has no date to show either.
      const bool empty = value.GetStatus() != COleDateTime::valid || value.m_dt == 0;
      text = empty ? CString(EMPTY_TEXT) : value.Format(u"%Y-%m-%d %H:%M:%S");
      break;
    }
    case dtype_val_binary:
    case dtype_val_string:
    case dtype_val_ansi_string:
    case dtype_val_unic_string: ReadTypedCell(*this, info, row, text); break;
    default: break;  // 12 and 13 have no text here
  }
}

}  // namespace Qn::Core

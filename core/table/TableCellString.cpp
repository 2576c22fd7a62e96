#include "core/table/CellRead.h"
#include "core/table/StringFormat.h"

namespace Qn::Core {

namespace {

// The pattern a numeric column prints with when it carries no format.
const char16_t* DefaultPattern(tagDataType type) {
  switch (type) {
    case dtype_uint4: return u"%u";
    case dtype_int8: return u"%I64d";
    case dtype_uint8:
    case dtype_rowversion: return u"%I64u";
    case dtype_float:
    case dtype_double:
    case dtype_decimal: return u"%f";
    default: return u"%d";
  }
}

// Whether the value prints as an empty cell: its type's sentinel, or for a
// floating-point column also a NaN or an infinity, which is no figure.
template <class T>
bool ShowsNoNumber(T value) {
  if constexpr (std::is_floating_point_v<T>)
    return IsNoFigure(value);
  else
    return IsEmptyCell(value);
}

template <class T>
void NumberText(const Table& table, const ColumnInfo& info, uint32_t row, CString& text) {
  T value{};
  ReadCell(table, info, row, value);
  if (ShowsNoNumber(value))
    text = EMPTY_TEXT;
  else if (info.m_pFormat)
    text.Format(info.m_pFormat->GetPattern(), value);
  else
    text.Format(DefaultPattern(info.m_type), value);
}

}  // namespace

void Table::GetCellString(uint32_t col, uint32_t row, CString& text) const {
  if (col >= m_columns.size() || row >= m_rowCount) {
    text.Empty();
    return;
  }
  const ColumnInfo& info = *m_columns[col];
  switch (info.m_type) {
    case dtype_bool: {
      bool value = false;
      ReadCell(*this, info, row, value);
      text = value ? u"true" : u"false";
      break;
    }
    case dtype_char: {
      WCHAR value = 0;
      ReadCell(*this, info, row, value);
      text = value == NOVALUE_CHAR ? CString(EMPTY_TEXT) : CString(value);
      break;
    }
    case dtype_byte: NumberText<uint8_t>(*this, info, row, text); break;
    case dtype_int2: NumberText<int16_t>(*this, info, row, text); break;
    case dtype_uint2: NumberText<uint16_t>(*this, info, row, text); break;
    case dtype_int4: NumberText<int32_t>(*this, info, row, text); break;
    case dtype_uint4: NumberText<uint32_t>(*this, info, row, text); break;
    case dtype_int8: NumberText<int64_t>(*this, info, row, text); break;
    case dtype_uint8:
    case dtype_rowversion: NumberText<uint64_t>(*this, info, row, text); break;
    case dtype_float: NumberText<float>(*this, info, row, text); break;
    case dtype_double:
    case dtype_decimal: NumberText<double>(*this, info, row, text); break;
    case dtype_qndatetime: {
      COleDateTime value;
      ReadCell(*this, info, row, value);
      // The no-value date-time is the invalid one; it prints as an empty cell.
      text = value.GetStatus() == COleDateTime::valid ? value.Format(u"%Y-%m-%d %H:%M:%S") : CString(EMPTY_TEXT);
      break;
    }
    case dtype_val_binary:
    case dtype_val_string:
    case dtype_val_ansi_string:
    case dtype_val_unic_string: ReadCell(*this, info, row, text); break;
    default: break;
  }
}

}  // namespace Qn::Core

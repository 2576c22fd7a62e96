// The INSERT, UPDATE and DELETE texts of one row of a database-bound table.
#include "core/ado/DbDateTime.h"
#include "core/ado/Variant.h"
#include "core/table/NoValue.h"
#include "core/table/Table_ADO.h"

namespace Qn::Core {

namespace {

constexpr int LONGEST_TEXT = 65536;

enum class Literal { Value, Null, TooLong };

// A name that can stand bare or in brackets in a statement: letters, digits
// and '_', not starting with a digit.
bool IsPlainName(const CString& name) {
  if (name.IsEmpty() || (name[0] >= u'0' && name[0] <= u'9')) return false;
  for (char16_t c : name.View()) {
    const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c >= 0x80;
    if (!letter && c != u'_' && !(c >= u'0' && c <= u'9')) return false;
  }
  return true;
}

template <class T>
Literal Number(const Table& table, uint32_t col, uint32_t row, T noValue, const char16_t* format, CString& text) {
  T value{};
  table.GetCell(col, row, value);
  if (value == noValue) return Literal::Null;
  text.Format(format, value);
  return Literal::Value;
}

template <class T>
Literal Real(const Table& table, uint32_t col, uint32_t row, CString& text) {
  T value{};
  table.GetCell(col, row, value);
  if (IsNoValue(value)) return Literal::Null;
  // The shortest text that reads back as the same value: money keeps its
  // full precision.
  _variant_t number(value);
  number.ChangeType(VT_BSTR);
  text = number.Text();
  return Literal::Value;
}

Literal Text(const Table& table, uint32_t col, uint32_t row, bool limited, tagDataType type, CString& text) {
  CString value;
  table.GetCell(col, row, value);
  if (value.CompareNoCase(EMPTY_TEXT) == 0) return Literal::Null;
  if (type == dtype_val_binary) {
    // The text's UTF-16LE bytes, which SQLite reads back as a byte string.
    text = u"0x";
    for (char16_t c : value.View()) text.AppendFormat(u"%02X%02X", c & 0xFF, c >> 8);
    return Literal::Value;
  }
  if (limited && value.GetLength() > LONGEST_TEXT) return Literal::TooLong;
  value.Replace(u"'", u"''");
  text = u"'" + value + u"'";
  return Literal::Value;
}

// The SQL literal of a cell, in the Access dialect.
Literal CellLiteral(const Table& table, uint32_t col, uint32_t row, bool hashDates, bool limited, CString& text) {
  switch (table.GetColType(col)) {
    case dtype_bool: {
      bool value = false;
      table.GetCell(col, row, value);
      text = value ? u"1" : u"0";
      return Literal::Value;
    }
    case dtype_char: return Number<WCHAR>(table, col, row, NOVALUE_CHAR, u"%d", text);
    case dtype_byte: return Number<uint8_t>(table, col, row, NOVALUE_BYTE, u"%d", text);
    case dtype_int2: return Number<int16_t>(table, col, row, NOVALUE_INT2, u"%d", text);
    case dtype_uint2: return Number<uint16_t>(table, col, row, NOVALUE_UINT2, u"%d", text);
    case dtype_int4: return Number<int32_t>(table, col, row, NOVALUE_INT4, u"%d", text);
    case dtype_uint4: return Number<uint32_t>(table, col, row, NOVALUE_UINT4, u"%u", text);
    case dtype_int8: return Number<int64_t>(table, col, row, NOVALUE_INT8, u"%I64d", text);
    case dtype_uint8:
    case dtype_rowversion: return Number<uint64_t>(table, col, row, NOVALUE_UINT8, u"%I64u", text);
    case dtype_float: return Real<float>(table, col, row, text);
    case dtype_double:
    case dtype_decimal: return Real<double>(table, col, row, text);
    case dtype_qndatetime: {
      COleDateTime value;
      table.GetCell(col, row, value);
      const CString date = FormatDbDateTime(value);
      if (date.IsEmpty()) return Literal::Null;
      text = hashDates ? u"#" + date + u"#" : u"'" + date + u"'";
      return Literal::Value;
    }
    case dtype_val_binary:
    case dtype_val_string:
    case dtype_val_ansi_string:
    case dtype_val_unic_string: return Text(table, col, row, limited, table.GetColType(col), text);
    default: return Literal::Null;
  }
}

}  // namespace

bool Table_ADO::WrittenColumns(int row, std::vector<uint32_t>& columns) const {
  if (static_cast<uint32_t>(row) >= GetRowCount()) return false;
  for (uint32_t col = 0; col < GetColCount(); ++col) {
    const ColumnInfo_ADO* info = FieldColumn(col);
    if (!info || SameName(info->m_strFieldName.View(), u"F_ROW_VERSION") ||
        SameName(info->m_strFieldName.View(), u"F_TIMESTAMP"))
      continue;
    if (!IsPlainName(info->m_strFieldName)) return false;
    columns.push_back(col);
  }
  return !columns.empty();
}

bool Table_ADO::BuildFillSQL(int row, CString& sql, int& longTextColumn, bool hashDates) {
  std::vector<uint32_t> columns;
  if (!WrittenColumns(row, columns)) return false;
  CString names, values;
  for (uint32_t col : columns) {
    names += u"[" + GetFieldName(col) + u"],";
    CString value;
    switch (CellLiteral(*this, col, static_cast<uint32_t>(row), hashDates, true, value)) {
      case Literal::Value: values += value + u","; break;
      case Literal::Null: values += u"NULL,"; break;
      case Literal::TooLong:
        values += u"'',";
        longTextColumn = static_cast<int>(col);
        break;
    }
  }
  sql += u" (" + names.Left(names.GetLength() - 1) + u") VALUES(" + values.Left(values.GetLength() - 1) + u")";
  return true;
}

bool Table_ADO::BuildUpdateSQL(int row, CString& sql, int& longTextColumn, bool hashDates) {
  std::vector<uint32_t> columns;
  if (!WrittenColumns(row, columns)) return false;
  CString assignments = u" ";
  for (uint32_t col : columns) {
    CString value;
    switch (CellLiteral(*this, col, static_cast<uint32_t>(row), hashDates, true, value)) {
      case Literal::Value: break;
      case Literal::Null: value = u"NULL"; break;
      case Literal::TooLong:
        value = u"''";
        longTextColumn = static_cast<int>(col);
        break;
    }
    assignments += GetFieldName(col) + u"=" + value + u",";
  }
  assignments.SetAt(assignments.GetLength() - 1, u' ');
  sql += assignments;
  return true;
}

bool Table_ADO::BuildDelSQL(int row, CString&, CString& sql, std::map<CString, uint32_t>& keys) {
  if (static_cast<uint32_t>(row) >= GetRowCount()) return false;
  CString condition = u"where ";
  bool first = true;
  for (const auto& [key, col] : keys) {
    // The key must name its own column's field: nothing else goes into the text.
    const ColumnInfo_ADO* info = FieldColumn(col);
    if (!info || !SameName(info->m_strFieldName.View(), key.View()) || !IsPlainName(key)) return false;
    if (!first) condition += u" and ";
    first = false;
    CString value;
    if (CellLiteral(*this, col, static_cast<uint32_t>(row), true, false, value) == Literal::Null)
      condition += key + u" IS NULL";
    else
      condition += key + u" = " + value;
  }
  sql += condition;
  return true;
}

}  // namespace Qn::Core

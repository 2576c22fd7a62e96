#include "core/table/Table_ADO.h"

#include "core/ado/CADODatabase.h"
#include "core/ado/CADORecordset.h"
#include "core/ado/VariantRead.h"
#include "core/table/NoValue.h"

namespace Qn::Core {

namespace {

// Writes the value read as Value into the cell, or the no-value sentinel
// for a NULL; a value the reader refuses leaves the cell as it is.
template <class Value, class Cell>
void ReadCell(Table& table, const _variant_t& field, uint32_t col, uint32_t row, Cell noValue) {
  Value value{};
  if (ReadValue(field, value)) table.SetCell(col, row, field.IsNull() ? noValue : static_cast<Cell>(value));
}

void ReadText(Table& table, const _variant_t& field, uint32_t col, uint32_t row, CString text) {
  table.SetCell(col, row, field.IsNull() ? CString(EMPTY_TEXT) : text.TrimRight());
}

// The column type of an ADO field type; false for a type without one.
bool ColumnTypeOf(int16_t fieldType, tagDataType& type) {
  switch (fieldType) {
    case 2: type = dtype_int2; return true;
    case 3: type = dtype_int4; return true;
    case 4:
    case 5:
    case 6:
    case 14:
    case 131: type = dtype_double; return true;
    case 7:
    case 133:
    case 134:
    case 135: type = dtype_qndatetime; return true;
    case 8:
    case 129:
    case 130:
    case 200:
    case 201:
    case 202:
    case 203:
    case 204:
    case 205: type = dtype_val_string; return true;
    case 11: type = dtype_bool; return true;
    case 16: type = dtype_char; return true;
    case 17: type = dtype_byte; return true;
    case 18: type = dtype_uint2; return true;
    case 19: type = dtype_uint4; return true;
    case 20: type = dtype_int8; return true;
    case 21: type = dtype_uint8; return true;
    case 128: type = dtype_rowversion; return true;
    default: return false;
  }
}

// Reads one record's field into the cell (col, row) as the table of field
// types says; a failed read leaves the cell as it is.
void ReadField(Table& table, CADORecordset& recordset, const CString& name, int32_t index, int16_t fieldType,
               uint32_t col, uint32_t row) {
  _variant_t field;
  if (!recordset.GetFieldValue(name, field)) return;
  switch (fieldType) {
    case 2: ReadCell<int32_t>(table, field, col, row, NOVALUE_INT2); break;
    case 3: ReadCell<int32_t>(table, field, col, row, NOVALUE_INT4); break;
    case 4:
    case 5:
    case 14:
    case 131: ReadCell<double>(table, field, col, row, NOVALUE_DOUBLE); break;
    case 6: {
      // A NULL amount reads as 0.
      COleCurrency value;
      if (ReadValue(field, value)) table.SetCell(col, row, static_cast<double>(value.m_cur.int64) / 10000.0);
      break;
    }
    case 7:
    case 133:
    case 134:
    case 135: {
      // A NULL is kept as the null date-time: it shows as "--" and is written back as NULL.
      COleDateTime value;
      if (ReadValue(field, value) && value.GetStatus() != COleDateTime::invalid) table.SetCell(col, row, value);
      break;
    }
    case 11: {
      bool value = false;
      if (ReadValue(field, value)) table.SetCell(col, row, value);
      break;
    }
    case 16: ReadCell<int32_t>(table, field, col, row, NOVALUE_CHAR); break;
    case 17: ReadCell<int32_t>(table, field, col, row, NOVALUE_BYTE); break;
    case 18: ReadCell<uint32_t>(table, field, col, row, NOVALUE_UINT2); break;
    case 19: ReadCell<uint32_t>(table, field, col, row, NOVALUE_UINT4); break;
    case 20:
      if (field.IsNull() || field.IsInteger()) table.SetCell(col, row, field.IsNull() ? NOVALUE_INT8 : field.Int64());
      break;
    case 21:
    case 128:
      if (field.IsNull())
        table.SetCell(col, row, NOVALUE_UINT8);
      else if (field.IsInteger())
        table.SetCell(col, row, field.UInt64());
      else if (field.Type() == VT_BYTES)
        table.SetCell(col, row, RowVersionOf(field.Bytes()));
      break;
    case 201:
    case 203: {
      CString text;
      if (recordset.GetChunk(index, text)) ReadText(table, field, col, row, text);
      break;
    }
    default: {
      CString text;
      if (ReadValue(field, text, CString())) ReadText(table, field, col, row, text);
      break;
    }
  }
}

}  // namespace

bool Table_ADO::SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

ColumnInfo* Table_ADO::ColumnInfoFactory(tagDataType type, uint32_t capacity, const CString& fieldName) {
  // The column first: a refused type throws before anything is allocated.
  Column* column = ColumnInfo::CreateFactory(type, capacity, false);
  auto* info = new ColumnInfo_ADO;
  info->m_pColumn = column;
  info->m_type = type;
  info->m_strFieldName = fieldName;
  return info;
}

void Table_ADO::AddCol(tagDataType type, const CString& fieldName) {
  m_columns.push_back(ColumnInfoFactory(type, m_capacity, fieldName));
}

ColumnInfo_ADO* Table_ADO::FieldColumn(uint32_t column) const {
  return column < m_columns.size() ? dynamic_cast<ColumnInfo_ADO*>(m_columns[column]) : nullptr;
}

void Table_ADO::SetFiledName(uint32_t column, const CString& name) {
  if (ColumnInfo_ADO* info = FieldColumn(column)) info->m_strFieldName = name;
}

const CString& Table_ADO::GetFieldName(uint32_t column) const {
  static const CString none;
  const ColumnInfo_ADO* info = FieldColumn(column);
  return info ? info->m_strFieldName : none;
}

void Table_ADO::Sort(const CString& fieldName, bool ascending) {
  for (uint32_t col = 0; col < GetColCount(); ++col) {
    const ColumnInfo_ADO* info = FieldColumn(col);
    if (info && SameName(info->m_strFieldName.View(), fieldName.View())) {
      Table::Sort(col, ascending, false);
      return;
    }
  }
}

void Table_ADO::CopyColumnInfoFrom(Table_ADO& source) {
  std::vector<uint32_t> all(source.GetColCount());
  for (uint32_t col = 0; col < all.size(); ++col) all[col] = col;
  CopyColumnInfoFrom(source, all.data(), static_cast<uint32_t>(all.size()));
}

void Table_ADO::CopyColumnInfoFrom(Table_ADO& source, uint32_t* columns, uint32_t count) {
  Clear();
  for (uint32_t i = 0; i < count; ++i) {
    if (columns[i] >= source.GetColCount()) continue;
    const ColumnInfo* info = source.m_columns[columns[i]];
    if (info->m_bBorrowed) break;
    if (const ColumnInfo_ADO* field = source.FieldColumn(columns[i])) AddCol(field->m_type, field->m_strFieldName);
  }
}

bool Table_ADO::ParseKeyIndex(std::map<CString, uint32_t>& keys, CString& names) {
  if (names.IsEmpty()) return false;
  std::u16string_view rest = names.View();
  while (!rest.empty()) {
    const size_t comma = rest.find(u',');
    const std::u16string_view piece = rest.substr(0, comma);
    rest = comma == std::u16string_view::npos ? std::u16string_view() : rest.substr(comma + 1);
    for (uint32_t col = 0; col < GetColCount(); ++col) {
      const ColumnInfo_ADO* info = FieldColumn(col);
      if (info && SameName(info->m_strFieldName.View(), piece)) keys.emplace(CString(piece), col);
    }
  }
  return true;
}

int Table_ADO::ExecSQL(const CString& statement) {
  Clear();
  if (!m_pDatabase || statement.IsEmpty()) return -1;
  CADORecordset recordset(m_pDatabase);
  if (!recordset.Open(m_pDatabase->GetActiveConnection(), statement, CADORecordset::openQuery)) return -1;
  if (!SameName(statement.Left(6).View(), u"select")) return 0;
  const uint32_t records = recordset.GetRecordCount();
  const int32_t fields = recordset.GetFieldCount();
  if (records < 1 || fields < 1) return 0;
  InsertRow(0, records);
  for (int32_t field = 0; field < fields; ++field) {
    recordset.MoveFirst();
    CADOFieldInfo info;
    tagDataType type;
    if (!recordset.GetFieldInfo(field, &info) || !ColumnTypeOf(info.m_nType, type)) continue;
    AddCol(type, CString());
    const uint32_t col = GetColCount() - 1;
    const CString name(info.m_strName);
    for (uint32_t row = 0; row < records; ++row) {
      ReadField(*this, recordset, name, field, info.m_nType, col, row);
      recordset.MoveNext();
    }
    SetFiledName(col, name);
  }
  return static_cast<int>(records);
}

}  // namespace Qn::Core

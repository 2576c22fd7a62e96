/*
 * Gives table columns field names and finds them again by those names. ColumnInfoFactory makes the
 * ColumnInfo_ADO entries that AddCol appends, and FieldColumn recovers them with a dynamic_cast,
 * so a column of another kind yields null and the callers here pass over it. Sorting and key
 * parsing both scan the columns from 0 and compare with SameName, so the first match decides.
 */
#include "core/table/Table_ADO.h"

namespace Qn::Core {

bool Table_ADO::SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only a to z fold, so u'b' equals u'B' but u'é' differs from u'É'.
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
  // Static, because the caller gets a reference that must outlive this call.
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
    // A borrowed column ends the copy; columns already added stay.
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
    // For "A,B" the pieces are "A", then "B"; the empty rest after the last piece ends the loop.
    // Blanks around a comma stay in the piece and count in the comparison.
    rest = comma == std::u16string_view::npos ? std::u16string_view() : rest.substr(comma + 1);
    for (uint32_t col = 0; col < GetColCount(); ++col) {
      const ColumnInfo_ADO* info = FieldColumn(col);
      // emplace keeps an existing entry, so a later column of the same name does not replace the
      // first.
      if (info && SameName(info->m_strFieldName.View(), piece)) keys.emplace(CString(piece), col);
    }
  }
  return true;
}

}  // namespace Qn::Core

/*
 * Holds a query result as one flat list of texts plus a map from upper-cased column name to index.
 * Lookups go from name to index to cell, and a miss at any stage ends as empty text, not as an
 * error.
 */
#include "portfolio/ledger/db/CQnAMRecordSet.h"

namespace Qn::AM {

namespace {
// GetCell returns a reference, so its empty answer needs an object that outlives the call.
const CString kEmpty;
}

void CQnAMRecordSet::Clear() {
  m_values.RemoveAll();
  m_names.RemoveAll();
  m_index.clear();
}

void CQnAMRecordSet::AddColumn(const CString& name) {
  CString upper = name;
  upper.MakeUpper();
  m_index.emplace(upper, m_names.GetSize());
  m_names.Add(upper);
}

int CQnAMRecordSet::GetColIndex(const char16_t* name) const {
  if (name == nullptr || *name == 0) return -1;
  CString upper(name);
  upper.MakeUpper();
  const auto found = m_index.find(upper);
  return found == m_index.end() ? -1 : found->second;
}

int CQnAMRecordSet::GetColIndex(const CString& name) const { return GetColIndex(name.GetString()); }

int CQnAMRecordSet::GetRowCount() const {
  const int columns = GetColCount();
  return columns == 0 ? 0 : m_values.GetSize() / columns;
}

const CString& CQnAMRecordSet::GetCell(int column, int row) const {
  const int columns = GetColCount();
  if (column < 0 || column >= columns || row < 0 || row >= GetRowCount()) return kEmpty;
  // Cells lie row after row: with 3 columns, column 1 of row 2 is at 2 * 3 + 1 = 7.
  return m_values[row * columns + column];
}

void CQnAMRecordSet::GetValue(const char16_t* name, int row, CString& value) const {
  value = GetCell(GetColIndex(name), row);
}

// An absent name gives index -1, which GetCell turns into empty text.
CString CQnAMRecordSet::GetValue(const char16_t* name, int row) const { return GetCell(GetColIndex(name), row); }

void CQnAMRecordSet::GetValue(const char16_t* name, int row, const CQnAMRecordSet& result, CString& value) {
  result.GetValue(name, row, value);
}

}  // namespace Qn::AM

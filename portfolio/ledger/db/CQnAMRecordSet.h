#pragma once
// The result of one ledger query: every cell as text, read by upper-cased
// column name.
#include <map>

#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"

namespace Qn::AM {

class CQnAMRecordSet {
 public:
  CQnAMRecordSet() = default;

  // Empties values, names and the name index.
  void Clear();
  // The index of the column, whatever the letter case asked; -1 for an empty
  // or absent name.
  int GetColIndex(const char16_t* name) const;
  int GetColIndex(const CString& name) const;
  int GetColCount() const { return static_cast<int>(m_index.size()); }
  // Values divided by the column count; 0 without columns.
  int GetRowCount() const;

  // The cell text of (column, row), or empty text when the column is absent
  // or the row is out of range.
  void GetValue(const char16_t* name, int row, CString& value) const;
  CString GetValue(const char16_t* name, int row) const;
  // The portfolio windows' form: the cell of another record set.
  static void GetValue(const char16_t* name, int row, const CQnAMRecordSet& result, CString& value);
  // The cell of (column index, row), empty when either is out of range.
  const CString& GetCell(int column, int row) const;

  // Upper-cased names in field order.
  const CStringArray& GetNames() const { return m_names; }

 private:
  friend class CDBConnection;

  // Adds a column name (upper-cased; the first of two equal names keeps the index).
  void AddColumn(const CString& name);

  CStringArray m_values;  // row after row
  CStringArray m_names;
  std::map<CString, int> m_index;
};

}  // namespace Qn::AM

#pragma once
// The base of every ledger table class: a small value bound to one table
// name, which describes its columns for the table builder and runs its
// statements through the ledger connection.
//
// Statement conventions of every table class:
// - A statement text keeps the Access shape of the ledger with "%s" standing
//   for the bound table name and "?" for every value: texts, numbers and
//   date-times are bound (`std::vector<_variant_t>`), never printed into SQL,
//   so a quote in a remark is stored as it is. A date-time is bound as its
//   ledger text "yyyy-mm-dd hh:mm:ss" where the statement had CDate('%s');
//   an integer date (yyyymmdd) is bound as an int32_t.
// - Only a plain SQL name (letters, digits, '_') is put into a statement; an
//   unbound object or another name refuses and runs nothing.
// - A writer answers false (or 0) without running anything when unbound or
//   when its row fails its own check, else the result of the connection.
// Reader conventions:
// - The SELECT runs through `QueryOnTable` into a local CQnAMRecordSet (a failed
//   query reads as an empty result); each field is read by column name with
//   `GetValue` ("" for an absent column or row); integers convert with
//   ParseDecimalLong (as _wtoi), doubles with ParseDouble (as _wtof), so an
//   empty cell reads as 0; a DATETIME cell is its "yyyy-mm-dd hh:mm:ss" text.
// - A reader into a vector appends one row per result row in result order and
//   answers true, also with no rows; false only when unbound.
#include <optional>
#include <vector>

#include "core/ado/Variant.h"
#include "platform/base/CString.h"
#include "portfolio/ledger/db/CQnAMRecordSet.h"
#include "portfolio/ledger/db/CTableDef.h"

namespace Qn::AM::GL {

// `format` with every "%s" replaced by the table name; empty when the name is
// not a plain SQL name.
CString TableStatement(const WCHAR* format, const CString& tableName);

class CCommonTab {
 public:
  virtual ~CCommonTab() = default;
  // Sets the definition's table name to the bound name and fills its columns
  // in table order.
  virtual void GetColDefs(CTableDef& def) const = 0;

  const CString& GetTableName() const { return m_tableName; }
  bool IsBound() const { return !m_tableName.IsEmpty(); }

 protected:
  explicit CCommonTab(const CString& tableName = CString()) : m_tableName(tableName) {}
  CCommonTab(const CCommonTab&) = default;
  CCommonTab& operator=(const CCommonTab&) = default;

  void BindName(const CString& tableName) { m_tableName = tableName; }

  // Runs the statement on the bound table with the values bound in order;
  // false without running anything when the object is unbound or its name is
  // not plain.
  bool ExecuteOnTable(const WCHAR* format, const std::vector<_variant_t>& values = {}) const;
  // The same for a SELECT: `result` is empty when the object is unbound
  // (false) or the query failed (true, as readers ignore it).
  bool QueryOnTable(const WCHAR* format, const std::vector<_variant_t>& values, CQnAMRecordSet& result) const;
  // The same SELECT for a caller that tells a failed query from no rows: the
  // connection's answer, 0 (with `result` empty) when unbound.
  int QueryAnswer(const WCHAR* format, const std::vector<_variant_t>& values, CQnAMRecordSet& result) const;

 private:
  // The connection's answer; nothing, with `result` empty, when no statement
  // can be made for the bound name.
  std::optional<int> RunQuery(const WCHAR* format, const std::vector<_variant_t>& values,
                              CQnAMRecordSet& result) const;

  CString m_tableName;
};

}  // namespace Qn::AM::GL

/*
 * Turns a statement pattern and the bound table name into SQL and hands it to the ledger
 * connection with its values. A name that is not plain yields an empty statement, which stops each
 * path before the connection is reached.
 */
#include "portfolio/ledger/db/CCommonTab.h"

#include "portfolio/ledger/db/CDBConnection.h"

namespace Qn::AM::GL {

CString TableStatement(const WCHAR* format, const CString& tableName) {
  if (!format || !IsSafeSqlName(tableName)) return CString();
  CString statement = format;
  statement.Replace(u"%s", tableName);
  return statement;
}

bool CCommonTab::ExecuteOnTable(const WCHAR* format, const std::vector<_variant_t>& values) const {
  const CString statement = TableStatement(format, m_tableName);
  if (statement.IsEmpty()) return false;
  return CDBConnection::Execute(statement, values) != 0;
}

// Keeps two failures apart: nullopt means no statement could be made, while 0 means the connection
// ran into a failure. QueryOnTable tests has_value(), so a 0 still counts as true there;
// QueryAnswer folds both into 0.
std::optional<int> CCommonTab::RunQuery(const WCHAR* format, const std::vector<_variant_t>& values,
                                        CQnAMRecordSet& result) const {
  const CString statement = TableStatement(format, m_tableName);
  if (statement.IsEmpty()) {
    result.Clear();
    return std::nullopt;
  }
  return CDBConnection::Query(statement, values, result);
}

bool CCommonTab::QueryOnTable(const WCHAR* format, const std::vector<_variant_t>& values,
                              CQnAMRecordSet& result) const {
  return RunQuery(format, values, result).has_value();
}

int CCommonTab::QueryAnswer(const WCHAR* format, const std::vector<_variant_t>& values,
                            CQnAMRecordSet& result) const {
  return RunQuery(format, values, result).value_or(0);
}

}  // namespace Qn::AM::GL

/*
 * Runs the text a derived class supplies through GetSQL and gives those classes shared helpers for
 * finding the account and its table names.
 */
#include "portfolio/app/queries/CBasicQuery.h"

#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/model/CAssetAccount.h"

namespace Qn::AM::OpFn {

CString CBasicQuery::GetSQL() {
  CString sql;
  sql.Format(u"select * from %s order by F_Date desc", CString(u"ExampleTable"));
  return sql;
}

int CBasicQuery::Query(CQnAMRecordSet& result) {
  // Cleared before the early return, so a reused result cannot pass off old rows as new.
  result.Clear();
  const CString sql = GetSQL();
  if (sql.IsEmpty()) return 0;
  return CDBConnection::Query(sql, result);
}

LC::CAssetAccount* CBasicQuery::CurrentAccount() { return CLoginSession::GetInstance()->GetCurrentAccount(); }

// The reference lets this fill the derived query's own member, which later calls then keep.
LC::CAssetAccount* CBasicQuery::Bind(LC::CAssetAccount*& account) {
  if (!account) account = CurrentAccount();
  return account;
}

CString CBasicQuery::SafeName(const CString& tableName) {
  return IsSafeSqlName(tableName) ? tableName : CString();
}

CString CBasicQuery::EventTable(const LC::CAssetAccount* account, int code) {
  return account ? SafeName(account->GetEventTableName(code)) : CString();
}

}  // namespace Qn::AM::OpFn
